// Reading a view's rows as a person sees them: by their texts.
#pragma once

#include <QAbstractItemModel>
#include <QStringList>

namespace shelltree {

// The texts of parent's rows in the model, in their order.
inline QStringList RowTexts(const QAbstractItemModel& model, const QModelIndex& parent) {
    QStringList texts;
    for (int row = 0; row < model.rowCount(parent); ++row)
        texts << model.index(row, 0, parent).data().toString();
    return texts;
}

} // namespace shelltree
