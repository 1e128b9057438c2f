#include "qt/TreeModel.h"

#include "qt/QtText.h"

#include "vcl/TreeNodes.h"

#include <QIcon>

#include <utility>

namespace shelltree {

TTreeModel::TTreeModel(TTreeNodes& nodes, std::function<QIcon(const TTreeNode&)> icon,
                       QObject* parent)
    : QAbstractItemModel(parent), FNodes(nodes), FIcon(std::move(icon)) {}

TTreeNode* TTreeModel::NodeOf(const QModelIndex& index) {
    return index.isValid() ? static_cast<TTreeNode*>(index.internalPointer()) : nullptr;
}

QModelIndex TTreeModel::IndexOf(const TTreeNode* node) const {
    return node ? createIndex(node->Index(), 0, const_cast<TTreeNode*>(node)) : QModelIndex();
}

QModelIndex TTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0 || (FStale && parent.isValid()) || row >= rowCount(parent))
        return {};
    const TTreeNode* p = NodeOf(parent);
    // A view lays out a node's rows in order and reads each row's node next: the nodes of a
    // sorted folder lie in memory in another order, so the ones a few rows on are fetched now.
    constexpr int ahead = 16;
    if (p && row + ahead < p->Count())
        __builtin_prefetch(p->Item(row + ahead));
    return createIndex(row, 0, p ? p->Item(row) : FNodes.TopLevelItem(row));
}

QModelIndex TTreeModel::parent(const QModelIndex& child) const {
    const TTreeNode* node = FStale ? nullptr : NodeOf(child);
    return node ? IndexOf(node->Parent()) : QModelIndex();
}

int TTreeModel::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0 || (FStale && parent.isValid()))
        return 0;
    const TTreeNode* p = NodeOf(parent);
    const HeldRows* held = HeldFor(p);
    return held ? held->first : ChildCount(p);
}

int TTreeModel::ChildCount(const TTreeNode* parent) const {
    return parent ? parent->Count() : FNodes.TopLevelCount();
}

const TTreeModel::HeldRows* TTreeModel::HeldFor(const TTreeNode* parent) const {
    for (const HeldRows& held : FHeld)
        if (held.parent == parent)
            return &held;
    return nullptr;
}

bool TTreeModel::IsHeld(const TTreeNode* node) const {
    const HeldRows* held = HeldFor(node->Parent());
    return held && node->Index() >= held->first;
}

void TTreeModel::ReleaseHeldRows() {
    // Each range is told on its own, the others still held, so the counts stay as told.
    while (!FHeld.empty()) {
        const HeldRows held = FHeld.back();
        const int last = ChildCount(held.parent) - 1;
        if (last < held.first) {
            FHeld.pop_back();
            continue;
        }
        beginInsertRows(IndexOf(held.parent), held.first, last);
        FHeld.pop_back();
        endInsertRows();
    }
}

void TTreeModel::EndBatch() {
    ReleaseHeldRows();
    FBatching = false;
}

int TTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

bool TTreeModel::hasChildren(const QModelIndex& parent) const {
    if (FStale && parent.isValid())
        return false;
    const TTreeNode* p = NodeOf(parent);
    // An undecided button is decided when its row is drawn, not for every row laid out.
    return p ? p->ShowsButton() || p->Count() > 0 : FNodes.TopLevelCount() > 0;
}

QVariant TTreeModel::data(const QModelIndex& index, int role) const {
    const TTreeNode* node = FStale ? nullptr : NodeOf(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return ToQString(node->Text());
    case Qt::DecorationRole: {
        QIcon icon = FIcon(*node);
        return icon.isNull() ? QVariant() : QVariant(icon);
    }
    default:
        return {};
    }
}

bool TTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    TTreeNode* node = FStale ? nullptr : NodeOf(index);
    if (!node || role != Qt::EditRole || !FEditable)
        return false;
    node->SetText(FromQString(value.toString())); // tells the model back through Changed
    return true;
}

Qt::ItemFlags TTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || FStale)
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return FEditable ? flags | Qt::ItemIsEditable : flags;
}

void TTreeModel::BeginInsert(TTreeNode* parent, int first, int last) {
    // An appended row joins the parent's held rows, or starts them; anything else is told now.
    const bool appends = first == ChildCount(parent);
    if (FBatching && appends) {
        if (!HeldFor(parent))
            FHeld.push_back({parent, first});
        return;
    }
    ReleaseHeldRows();
    beginInsertRows(IndexOf(parent), first, last);
    FInserting = true;
}

void TTreeModel::EndInsert() {
    if (std::exchange(FInserting, false))
        endInsertRows();
}

void TTreeModel::BeginRemove(TTreeNode* node) {
    ReleaseHeldRows();
    beginRemoveRows(IndexOf(node->Parent()), node->Index(), node->Index());
}

void TTreeModel::BeginMove(TTreeNode* node, TTreeNode* parent, int row) {
    ReleaseHeldRows();
    // TTreeNode::MoveTo makes no move that Qt refuses (in place, below itself).
    [[maybe_unused]] const bool started =
        beginMoveRows(IndexOf(node->Parent()), node->Index(), node->Index(), IndexOf(parent), row);
    Q_ASSERT(started);
}

void TTreeModel::BeginReset() {
    FHeld.clear(); // the view reads everything afresh
    beginResetModel();
}

void TTreeModel::BeginReorder(TTreeNode* parent) {
    // Children the view has not been told of, all of them, are reordered without a word.
    if (const HeldRows* held = HeldFor(parent); held && held->first == 0) {
        FSilentReorder = true;
        return;
    }
    ReleaseHeldRows();
    const QModelIndex parentIndex = IndexOf(parent);
    FReorderParent = parentIndex;
    emit layoutAboutToBeChanged({FReorderParent}, QAbstractItemModel::VerticalSortHint);
    FMoving.clear();
    for (const QModelIndex& index : persistentIndexList())
        if (index.parent() == parentIndex)
            FMoving.emplace_back(index, NodeOf(index));
}

void TTreeModel::EndReorder() {
    if (std::exchange(FSilentReorder, false))
        return;
    for (const auto& [index, node] : FMoving)
        changePersistentIndex(index, IndexOf(node));
    FMoving.clear();
    emit layoutChanged({FReorderParent}, QAbstractItemModel::VerticalSortHint);
}

void TTreeModel::Changed(TTreeNode* node) {
    // A row below a closed node is not on screen, and the view reads it afresh when the node
    // opens: filling a folder of 100,000 children then costs no signal per child.
    if ((node->Parent() && !node->Parent()->Expanded()) || IsHeld(node))
        return;
    const QModelIndex index = IndexOf(node);
    emit dataChanged(index, index);
}

} // namespace shelltree
