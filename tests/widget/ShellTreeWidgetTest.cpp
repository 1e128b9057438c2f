// The widget as a Qt program uses it: through its properties and its signal, inside layouts.
// C: is a fixture tree; each test ends with every allocator block given back.
#include "ShellTree/ShellTreeWidget.h"

#include "support/FixtureTree.h"
#include "support/LeakCheckedTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include <filesystem>
#include <memory>

namespace shelltree {

namespace {

class ShellTreeWidgetTest : public support::LeakCheckedTest {
protected:
    void SetUp() override {
        for (const char* dir : {"A/x/deep", "A/y", "B"})
            FFiles.AddDir(dir);
        FWidget = std::make_unique<ShellTreeWidget>();
    }

    QTreeView* View() const { return FWidget->findChild<QTreeView*>(); }

    support::FixtureTree FFiles;
    support::MappedDrive FDrive{'C', FFiles.Root()};
    std::unique_ptr<ShellTreeWidget> FWidget;
};

TEST_F(ShellTreeWidgetTest, StartsWithTheControlsDefaults) {
    EXPECT_TRUE(FWidget->rootUsePidl());
    EXPECT_EQ(FWidget->rootPidl(), PIDL_DESKTOP);
    EXPECT_EQ(FWidget->rootDir(), "C:\\");
    EXPECT_EQ(FWidget->options(), TVisOptions{TF_FOLDERS});
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(View()->model()->rowCount(), 1) << "the desktop is built as the root";
}

TEST_F(ShellTreeWidgetTest, PropertiesRoundTripThroughTheMetaObject) {
    struct Case {
        const char* property;
        QVariant written;
        QVariant read;
    };
    const Case cases[] = {
        {"rootPidl", QVariant::fromValue(PIDL_DRIVES), QVariant::fromValue(PIDL_DRIVES)},
        {"options", QVariant::fromValue(TVisOptions{TF_FOLDERS, TF_HIDDEN}),
         QVariant::fromValue(TVisOptions{TF_FOLDERS, TF_HIDDEN})},
        {"rootDir", "C:\\A\\x", "C:\\A\\x"},
        // The control keeps the existing directory at or above the text.
        {"rootDir", "C:\\A\\gone\\deeper", "C:\\A"},
        {"rootUsePidl", false, false},
        {"directory", "C:\\A\\x\\deep", "C:\\A\\x\\deep"},
        {"rootUsePidl", true, true},
        {"directory", "C:\\B", "C:\\B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.property << " = " << c.written.toString().toStdString());
        ASSERT_TRUE(FWidget->setProperty(c.property, c.written));
        EXPECT_EQ(FWidget->property(c.property), c.read);
    }
}

TEST_F(ShellTreeWidgetTest, EverySelectionChangeSignalsTheSelectedPath) {
    FWidget->setRootDir("C:\\A");
    QSignalSpy changes(FWidget.get(), &ShellTreeWidget::directoryChanged);
    FWidget->setRootUsePidl(false);
    ASSERT_EQ(changes.size(), 1) << "the new root is selected";
    EXPECT_EQ(changes.takeFirst().at(0).toString(), "C:\\A");

    FWidget->setDirectory("C:\\A\\y");
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.takeFirst().at(0).toString(), "C:\\A\\y");

    FWidget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FWidget.get()));
    FWidget->activateWindow();
    FWidget->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), View()) << "the widget hands its focus to the tree";
    QTest::keyClick(View(), Qt::Key_Up); // the user moves to the folder above
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.takeFirst().at(0).toString(), "C:\\A\\x");
    EXPECT_EQ(FWidget->directory(), "C:\\A\\x");
}

// The texts of the rows below the root row, as the view shows them.
QStringList RowsBelowTheRoot(const QTreeView& view) {
    const QModelIndex root = view.model()->index(0, 0);
    QStringList rows;
    for (int row = 0; row < view.model()->rowCount(root); ++row)
        rows << view.model()->index(row, 0, root).data().toString();
    return rows;
}

TEST_F(ShellTreeWidgetTest, FoldersMadeAndRemovedShowByThemselvesAndRefreshKeepsThePlace) {
    FWidget->setRootDir("C:\\A");
    FWidget->setRootUsePidl(false);
    FWidget->setDirectory("C:\\A\\x\\deep");
    QSignalSpy changes(FWidget.get(), &ShellTreeWidget::directoryChanged);
    std::filesystem::create_directory(FFiles.Path("A/new"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return RowsBelowTheRoot(*View()).contains("new"); }, 10000))
        << "followed without being asked";
    std::filesystem::remove(FFiles.Path("A/new"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !RowsBelowTheRoot(*View()).contains("new"); }, 10000));
    ASSERT_TRUE(QMetaObject::invokeMethod(FWidget.get(), "refresh")) << "a slot";
    EXPECT_EQ(FWidget->directory(), "C:\\A\\x\\deep");
    EXPECT_EQ(RowsBelowTheRoot(*View()), (QStringList{"x", "y"}));
    EXPECT_TRUE(View()->isExpanded(View()->model()->index(0, 0, View()->model()->index(0, 0))))
        << "x stays open";
    EXPECT_EQ(changes.size(), 0);
}

TEST_F(ShellTreeWidgetTest, TheTreeFillsTheRoomItsLayoutGives) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter;
    layout->addWidget(splitter);
    ShellTreeWidget* widget = FWidget.release();
    splitter->addWidget(widget); // the window owns it now
    splitter->addWidget(new QWidget);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTreeView* view = widget->findChild<QTreeView*>();
    ASSERT_NE(view, nullptr);
    for (const QSize size : {QSize(400, 300), QSize(900, 650), QSize(250, 120)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        window.resize(size);
        QCoreApplication::processEvents();
        EXPECT_EQ(widget->height(), size.height());
        EXPECT_GT(widget->width(), 0);
        const QRect inWidget(view->mapTo(widget, QPoint(0, 0)), view->size());
        EXPECT_EQ(inWidget, widget->rect()) << "the tree covers the widget";
    }
}

TEST_F(ShellTreeWidgetTest, HostPathsAreThoseTheDriveMapGivesForExistingEntries) {
    const QString root = QString::fromStdString(FFiles.Root());
    struct Case {
        QString path;
        QString host;
    };
    const Case cases[] = {
        {"C:\\A\\x", root + "/A/x"},
        {"c:\\B", root + "/B"},
        {"C:\\", root},
        {"C:\\A\\gone", ""}, // no such entry
        {"Q:\\A", ""},       // no such drive
        {"A\\x", ""},        // not absolute
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShellTreeWidget::hostPath(c.path), c.host) << c.path.toStdString();
}

} // namespace

} // namespace shelltree
