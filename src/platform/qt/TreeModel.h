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

    // The brackets of TTreeViewPeer, in model terms. Between BeginBatch and EndBatch, rows
    // appended to a parent are held back: the model counts them only once they are released, as
    // one range per parent, at the end of the batch or before any other change is told.
    void BeginBatch() { FBatching = true; }
    void EndBatch();
    void BeginInsert(TTreeNode* parent, int first, int last);
    void EndInsert();
    void BeginRemove(TTreeNode* node);
    void EndRemove() { endRemoveRows(); }
    void BeginReset();
    void EndReset() { endResetModel(); }
    void BeginMove(TTreeNode* node, TTreeNode* parent, int row);
    void EndMove() { endMoveRows(); }
    void BeginReorder(TTreeNode* parent);
    void EndReorder();
    void Changed(TTreeNode* node);
    // Tells the view of every row held back; called before anything else is told of the nodes.
    void ReleaseHeldRows();
    // Whether the node's row is held back: the view reads it once it is told of it.
    bool IsHeld(const TTreeNode* node) const;

private:
    // Rows of a parent from `first` on that the view has not been told of.
    struct HeldRows {
        const TTreeNode* parent; // nullptr: the top level
        int first;
    };
    const HeldRows* HeldFor(const TTreeNode* parent) const;
    int ChildCount(const TTreeNode* parent) const; // the nodes' count, held rows included

    TTreeNodes& FNodes;
    std::function<QIcon(const TTreeNode&)> FIcon;
    bool FEditable = false;
    bool FStale = false;
    bool FBatching = false;
    bool FInserting = false;     // an insertion was told to the view and is not ended yet
    bool FSilentReorder = false; // a reorder among rows the view has not been told of
    std::vector<HeldRows> FHeld; // few: one per parent filled in the batch
    // Persistent indexes of the children being reordered, with their nodes.
    std::vector<std::pair<QModelIndex, TTreeNode*>> FMoving;
    QPersistentModelIndex FReorderParent;
};

} // namespace shelltree
