// An item model over a tree view's own nodes: an index points at its node, and a node knows its
// row, so the model keeps no copy of the tree and answers in constant time.
#pragma once

#include <QAbstractItemModel>

#include <functional>
#include <vector>

namespace shelltree {

class TTreeNode;
class TTreeNodes;

class TTreeModel : public QAbstractItemModel {
public:
    // nodes outlives the model; icon gives the decoration of a node.
    TTreeModel(TTreeNodes& nodes, std::function<QIcon(const TTreeNode&)> icon, QObject* parent);

    static TTreeNode* NodeOf(const QModelIndex& index);
    QModelIndex IndexOf(const TTreeNode* node) const; // invalid for nullptr

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void SetEditable(bool editable) { FEditable = editable; }
    // While the view may still hold indexes of nodes that are gone, every index below the top
    // level answers as empty and no index is read, so nothing touches a gone node.
    bool Stale() const { return FStale; }
    void SetStale(bool stale) { FStale = stale; }

    // The brackets of TTreeViewPeer, in model terms.
    void BeginInsert(TTreeNode* parent, int first, int last);
    void EndInsert() { endInsertRows(); }
    void BeginRemove(TTreeNode* node);
    void EndRemove() { endRemoveRows(); }
    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }
    void BeginMove(TTreeNode* node, TTreeNode* parent, int row);
    void EndMove() { endMoveRows(); }
    void BeginReorder(TTreeNode* parent);
    void EndReorder();
    void Changed(TTreeNode* node);

private:
    TTreeNodes& FNodes;
    std::function<QIcon(const TTreeNode&)> FIcon;
    bool FEditable = false;
    bool FStale = false;
    // Persistent indexes of the children being reordered, with their nodes.
    std::vector<std::pair<QModelIndex, TTreeNode*>> FMoving;
    QPersistentModelIndex FReorderParent;
};

} // namespace shelltree
