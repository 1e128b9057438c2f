// Items of the virtual folders that stand for files and folders of the host: the widget gives
// their paths, and their host paths, as it gives a drive's.
#include "RowTexts.h"

#include "ShellTree/ShellTreeWidget.h"

#include "support/OnFixtureHome.h"

#include <gtest/gtest.h>

#include <QTest>

namespace shelltree {

namespace {

class VirtualItemsTest : public support::OnFixtureHome {
protected:
    // Selects the root's child of the name, as the user clicks it.
    void select(ShellTreeWidget& widget, const QString& name) {
        QTreeView* view = widget.view();
        const QModelIndex root = view->model()->index(0, 0);
        const int row = RowTexts(*view->model(), root).indexOf(name);
        if (row < 0) {
            ADD_FAILURE() << "no item " << name.toStdString();
            return;
        }
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(row, 0, root)).center());
    }
};

TEST_F(VirtualItemsTest, HaveTheirHostsPaths) {
    makeDesktopHome();
    struct Case {
        ShellTreeWidget::Pidls root;
        const char* item;
        const char* entry; // in the fixture tree
    };
    const Case cases[] = {
        {ShellTreeWidget::PIDL_FAVORITES, "Tunes", "home/Music"},
        {ShellTreeWidget::PIDL_RECENT, "Recent notes", "home/Dokumente/recent.txt"},
        {ShellTreeWidget::PIDL_DESKTOP, "Documents", "home/Dokumente"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ShellTreeWidget widget;
        widget.setOptions(ShellTreeWidget::TF_FOLDERS | ShellTreeWidget::TF_NONFOLDERS);
        widget.setRootPidl(c.root);
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
        select(widget, c.item);
        const QString path = widget.directory();
        EXPECT_FALSE(path.isEmpty());
        EXPECT_EQ(ShellTreeWidget::hostPath(path), QString::fromStdString(tree.Path(c.entry)));
    }
}

} // namespace

} // namespace shelltree
