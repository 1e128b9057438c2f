// The widget on a namespace the test installed: the widget keeps it, builds its tree from it and
// asks it for host paths; the real namespace is never asked (the fixture checks).
#include "ShellTree/ShellTreeWidget.h"

#include "support/FakeNamespace.h"

#include <gtest/gtest.h>

#include <QTreeView>

namespace shelltree {

namespace {

using support::Op;

class WidgetOnFakeNamespace : public support::OnFakeNamespace {};

TEST_F(WidgetOnFakeNamespace, HostPathsComeFromTheInstalledNamespace) {
    FNamespace.ScriptHostPath("C:\\Docs", "/elsewhere/Docs");
    EXPECT_EQ(ShellTreeWidget::hostPath("C:\\Docs"), "/elsewhere/Docs");
    EXPECT_EQ(ShellTreeWidget::hostPath("C:\\Docs\\"), "/elsewhere/Docs");
    EXPECT_EQ(ShellTreeWidget::hostPath("C:\\Other"), "") << "not scripted: names nothing";
    EXPECT_EQ(ShellTreeWidget::hostPath(QString("C:\\Docs") + QChar(0) + "x"), "")
        << "a path with a NUL names nothing, not its first part";
}

TEST_F(WidgetOnFakeNamespace, AWidgetMadeOnItKeepsItAndListsItsDesktop) {
    FNamespace.Desktop().AddFolder("Docs");
    {
        ShellTreeWidget widget;
        EXPECT_EQ(FNamespace.Desktop().Calls(Op::EnumObjects), 1) << "the root is opened";
        const auto* view = widget.findChild<QTreeView*>();
        ASSERT_NE(view, nullptr);
        const QModelIndex root = view->model()->index(0, 0);
        ASSERT_EQ(view->model()->rowCount(root), 1);
        EXPECT_EQ(view->model()->index(0, 0, root).data().toString(), "Docs");
    }
    EXPECT_EQ(InstalledNamespace(), &FNamespace) << "the widget installed nothing over it";
}

} // namespace

} // namespace shelltree
