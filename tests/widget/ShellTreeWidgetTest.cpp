// The widget as a Qt program uses it: through its properties, slots and signals, its view, inside
// layouts. C: is a fixture tree; each test ends with every allocator block given back.
#include "RowTexts.h"

#include "ShellTree/ShellTreeTypes.h"
#include "ShellTree/ShellTreeWidget.h"

#include "support/FixtureTree.h"
#include "support/LeakCheckedTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QMetaEnum>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QVBoxLayout>

#include <filesystem>
#include <memory>

namespace shelltree {

namespace {

using Widget = ShellTreeWidget;

// Holds a small folder tree on disk, a drive C: mapped onto it and one widget made on both. The
// tests change only this widget, or make a second one where construction itself matters, so each
// starts from the control's defaults.
class ShellTreeWidgetTest : public support::LeakCheckedTest {
protected:
    // The folders are made before the widget, so nothing it reads at construction can miss them.
    // With the default options x and y are listed below A but .hidden is not, which is why tests
    // expect exactly "x", "y" there.
    void SetUp() override {
        for (const char* dir : {"A/x/deep", "A/y", "A/.hidden", "B"})
            FFiles.AddDir(dir);
        FWidget = std::make_unique<Widget>();
    }

    QTreeView* View() const { return FWidget->view(); }
    // The names the view shows beside the selected node, itself included.
    QStringList SiblingsShown() const {
        // Takes the parent of the view's current index and reads that parent's rows. With A\x
        // selected the parent is A, giving x and y. With a top-level row selected, or no current
        // index, the parent is invalid and the model's top-level rows come back.
        return RowTexts(*View()->model(), FWidget->selectionModel()->currentIndex().parent());
    }

    // The order of these three members matters. FDrive's initializer reads FFiles.Root(), so
    // FFiles must come first, and destruction runs backwards: the widget goes while its drive
    // still exists, and the drive before its folders.
    support::FixtureTree FFiles;
    support::MappedDrive FDrive{'C', FFiles.Root()};
    std::unique_ptr<Widget> FWidget;
};

TEST_F(ShellTreeWidgetTest, StartsWithTheControlsDefaults) {
    EXPECT_TRUE(FWidget->rootUsePidl());
    EXPECT_EQ(FWidget->rootPidl(), Widget::PIDL_DESKTOP);
    EXPECT_EQ(FWidget->rootDir(), "C:\\");
    EXPECT_EQ(FWidget->options(), Widget::VisOptions(Widget::TF_FOLDERS));
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(View()->model()->rowCount(), 1) << "the desktop is built as the root";
}

TEST_F(ShellTreeWidgetTest, PropertiesRoundTripThroughTheMetaObject) {
    struct Case {
        const char* property;
        QVariant written;
        QVariant read;
    };
    // The rows run in order on one widget and build on each other. rootUsePidl goes off while
    // rootDir is C:\A, so C:\A\x\deep lies below the root when it is set. Later it goes on again
    // with PIDL_FONTS still chosen, and C:\B must read back all the same.
    const Case cases[] = {
        {"rootPidl", QVariant::fromValue(Widget::PIDL_DRIVES),
         QVariant::fromValue(Widget::PIDL_DRIVES)},
        // By name, as setProperty from a script and a .ui file's enum name it.
        {"rootPidl", "PIDL_FONTS", QVariant::fromValue(Widget::PIDL_FONTS)},
        {"options", QVariant::fromValue(Widget::TF_FOLDERS | Widget::TF_HIDDEN),
         QVariant::fromValue(Widget::TF_FOLDERS | Widget::TF_HIDDEN)},
        {"options", "TF_FOLDERS|TF_NONFOLDERS",
         QVariant::fromValue(Widget::TF_FOLDERS | Widget::TF_NONFOLDERS)},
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
        // setProperty returns false for a name that is no declared property and for a value that
        // does not convert, so a misspelled row fails here. It is an ASSERT because later rows
        // depend on the state this one leaves.
        ASSERT_TRUE(FWidget->setProperty(c.property, c.written));
        EXPECT_EQ(FWidget->property(c.property), c.read);
    }
}

// The widget's enumerations are the control's, name for name and value for value, so a name in a
// .ui file or a form resource means the same setting.
TEST_F(ShellTreeWidgetTest, EnumerationsAreTheControlsByNameAndValue) {
    const QMetaEnum pidls = QMetaEnum::fromType<Widget::Pidls>();
    // Equal counts together with the loop make the match complete in both directions: the loop
    // alone would pass if the widget had extra names beyond the control's.
    ASSERT_EQ(pidls.keyCount(), TPidlsNames.Count());
    for (int ordinal = 0; ordinal < TPidlsNames.Count(); ++ordinal)
        EXPECT_EQ(pidls.valueToKey(ordinal), TPidlsNames.Name(ordinal));
    const QMetaEnum options = QMetaEnum::fromType<Widget::VisOptions>();
    ASSERT_EQ(options.keyCount(), TVisOptionNames.Count());
    // The options are flags, so the control's ordinal is a bit position here: ordinal 0 is value
    // 1, ordinal 2 is value 4. The special folders above use the ordinal itself as the value.
    for (int ordinal = 0; ordinal < TVisOptionNames.Count(); ++ordinal)
        EXPECT_EQ(options.valueToKey(1 << ordinal), TVisOptionNames.Name(ordinal));
}

TEST_F(ShellTreeWidgetTest, NamesThatAreNoValueAreRefused) {
    EXPECT_FALSE(FWidget->setProperty("rootPidl", "PIDL_NOWHERE"));
    EXPECT_EQ(FWidget->rootPidl(), Widget::PIDL_DESKTOP);
    // One unknown name spoils the whole text: TF_FOLDERS is not applied by itself, and the options
    // stay as they were.
    EXPECT_FALSE(FWidget->setProperty("options", "TF_FOLDERS|TF_EVERYTHING"));
    EXPECT_EQ(FWidget->options(), Widget::VisOptions(Widget::TF_FOLDERS));
    // An ordinal beyond the special folders is none of them.
    FWidget->setRootPidl(static_cast<Widget::Pidls>(Widget::PIDL_TEMPLATES + 1));
    EXPECT_EQ(FWidget->rootPidl(), Widget::PIDL_DESKTOP);
}

TEST_F(ShellTreeWidgetTest, EveryPropertyIsWrittenBySlotAndToldByItsSignal) {
    const QMetaObject& meta = Widget::staticMetaObject;
    // Starting at propertyOffset leaves out what QWidget and QObject declare, so a property added
    // to the widget is covered without editing this test, and must have both a notify signal and a
    // setter slot.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        SCOPED_TRACE(property.name());
        EXPECT_TRUE(property.hasNotifySignal());
        // Builds the setter's name from the property's: rootDir becomes "setrootDir", then the
        // character at index 3 is raised to give "setRootDir". A property whose setter is named
        // otherwise fails here.
        QByteArray setter = "set" + QByteArray(property.name());
        setter[3] = static_cast<char>(QChar::toUpper(setter[3]));
        bool slotFound = false;
        for (int m = meta.methodOffset(); m < meta.methodCount(); ++m)
            slotFound |=
                meta.method(m).name() == setter && meta.method(m).methodType() == QMetaMethod::Slot;
        EXPECT_TRUE(slotFound) << setter.constData() << " is no slot";
    }
}

TEST_F(ShellTreeWidgetTest, EachSettingTellsItsChangeOnceAndTheSameValueNot) {
    struct Case {
        const char* property;
        QVariant value;
        QVariant told; // what the signal carries
    };
    // Each value must differ from what the widget holds when its row is reached, or no signal
    // would come. So rootUsePidl is first turned off from its default of true, and turned on again
    // only after that.
    const Case cases[] = {
        {"rootUsePidl", false, false},
        {"rootDir", "C:\\A\\gone", "C:\\A"},
        {"options", QVariant::fromValue(Widget::TF_FOLDERS | Widget::TF_HIDDEN),
         QVariant::fromValue(Widget::TF_FOLDERS | Widget::TF_HIDDEN)},
        {"rootUsePidl", true, true},
        {"rootPidl", QVariant::fromValue(Widget::PIDL_DRIVES),
         QVariant::fromValue(Widget::PIDL_DRIVES)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        const QMetaProperty property =
            Widget::staticMetaObject.property(Widget::staticMetaObject.indexOfProperty(c.property));
        // The spy is made anew for each row, so its count starts at zero and signals from earlier
        // rows are not in it.
        QSignalSpy told(FWidget.get(), property.notifySignal());
        ASSERT_TRUE(FWidget->setProperty(c.property, c.value));
        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(told.at(0).at(0), c.told);
        // For rootDir this writes C:\A\gone a second time. The text differs from the C:\A now
        // held, but it resolves to the same directory, so it must count as no change.
        ASSERT_TRUE(FWidget->setProperty(c.property, c.value));
        EXPECT_EQ(told.size(), 1) << "the same value again is no change";
    }
}

TEST_F(ShellTreeWidgetTest, EverySelectionChangeSignalsTheSelectedPath) {
    FWidget->setRootDir("C:\\A");
    // Made after setRootDir, so only what the switch to the directory root signals is counted.
    // Each takeFirst below empties the spy again, so every size of 1 stands for one step alone.
    QSignalSpy changes(FWidget.get(), &Widget::directoryChanged);
    FWidget->setRootUsePidl(false);
    ASSERT_EQ(changes.size(), 1) << "the new root is selected";
    EXPECT_EQ(changes.takeFirst().at(0).toString(), "C:\\A");

    FWidget->setDirectory("C:\\A\\y");
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.takeFirst().at(0).toString(), "C:\\A\\y");

    FWidget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FWidget.get()));
    // Qt gives keyboard focus only within the active window, so the window is shown, exposed and
    // activated before focusWidget() can name the view.
    FWidget->activateWindow();
    FWidget->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), View()) << "the widget hands its focus to the tree";
    // Up moves one visible row. From y that is x, because x is closed; were it open, the key would
    // land on deep instead.
    QTest::keyClick(View(), Qt::Key_Up); // the user moves to the folder above
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.takeFirst().at(0).toString(), "C:\\A\\x");
    EXPECT_EQ(FWidget->directory(), "C:\\A\\x");
}

// The texts of the rows below the root row, as the view shows them.
QStringList RowsBelowTheRoot(const QTreeView& view) {
    return RowTexts(*view.model(), view.model()->index(0, 0));
}

TEST_F(ShellTreeWidgetTest, FoldersMadeAndRemovedShowByThemselvesAndRefreshKeepsThePlace) {
    FWidget->setRootDir("C:\\A");
    FWidget->setRootUsePidl(false);
    // Selecting deep also opens x above it, which is the expanded state the test looks for after
    // the refresh.
    FWidget->setDirectory("C:\\A\\x\\deep");
    QSignalSpy changes(FWidget.get(), &ShellTreeWidget::directoryChanged);
    std::filesystem::create_directory(FFiles.Path("A/new"));
    // qWaitFor runs the event loop until the condition holds or ten seconds pass, so the change
    // can arrive without any call to the widget.
    EXPECT_TRUE(QTest::qWaitFor([&] { return RowsBelowTheRoot(*View()).contains("new"); }, 10000))
        << "followed without being asked";
    std::filesystem::remove(FFiles.Path("A/new"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !RowsBelowTheRoot(*View()).contains("new"); }, 10000));
    ASSERT_TRUE(QMetaObject::invokeMethod(FWidget.get(), "refresh")) << "a slot";
    EXPECT_EQ(FWidget->directory(), "C:\\A\\x\\deep");
    EXPECT_EQ(RowsBelowTheRoot(*View()), (QStringList{"x", "y"}));
    EXPECT_TRUE(View()->isExpanded(View()->model()->index(0, 0, View()->model()->index(0, 0))))
        << "x stays open";
    // The spy has listened since before the folder was made, so neither the added row, the removed
    // row nor the refresh may signal a selection that did not move.
    EXPECT_EQ(changes.size(), 0);
}

// Each setting that rebuilds the tree selects again what was selected, where the new tree holds
// it, and tells the selection only where it ends elsewhere.
TEST_F(ShellTreeWidgetTest, RebuildsKeepTheSelectedDirectoryWhereTheNewTreeHoldsIt) {
    FWidget->setRootUsePidl(false);
    FWidget->setDirectory("C:\\A\\x");
    QSignalSpy changes(FWidget.get(), &Widget::directoryChanged);
    struct Step {
        const char* what;
        void (*change)(Widget&);
        const char* selected;
    };
    // The steps add up: options set by the first two remain for the rest, and each root replaces
    // the one before. C:\A\x is within every root but the last; C:\B does not hold it, so there
    // the selection falls to the new root itself.
    const Step steps[] = {
        {"hidden items shown",
         [](Widget& w) { w.setOptions(Widget::TF_FOLDERS | Widget::TF_HIDDEN); }, "C:\\A\\x"},
        {"files shown", [](Widget& w) { w.setOptions(w.options() | Widget::TF_NONFOLDERS); },
         "C:\\A\\x"},
        {"rooted below", [](Widget& w) { w.setRootDir("C:\\A"); }, "C:\\A\\x"},
        {"rooted at Computer",
         [](Widget& w) {
             w.setRootPidl(Widget::PIDL_DRIVES);
             w.setRootUsePidl(true);
         },
         "C:\\A\\x"},
        {"read anew", [](Widget& w) { w.refresh(); }, "C:\\A\\x"},
        {"rooted beside it",
         [](Widget& w) {
             w.setRootDir("C:\\B");
             w.setRootUsePidl(false);
         },
         "C:\\B"},
    };
    // The path last signalled, starting with the directory selected before the spy was made. For
    // the first five steps it equals the expected path, so no signal may come; at the last it is
    // C:\A\x against C:\B, so exactly one must.
    QString told = "C:\\A\\x";
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        changes.clear();
        step.change(*FWidget);
        EXPECT_EQ(FWidget->directory(), step.selected);
        if (told == step.selected) {
            EXPECT_EQ(changes.size(), 0) << "the selection ends where it was";
        } else {
            ASSERT_EQ(changes.size(), 1) << "only where it ends is told";
            EXPECT_EQ(changes.at(0).at(0).toString(), step.selected);
        }
        told = step.selected;
        const QModelIndex current = FWidget->selectionModel()->currentIndex();
        EXPECT_TRUE(current.isValid()) << "the view shows the selection";
    }
}

TEST_F(ShellTreeWidgetTest, RefreshReadsWhatChangedOnDisk) {
    FWidget->setRootUsePidl(false);
    FWidget->setDirectory("C:\\A\\x");
    EXPECT_EQ(SiblingsShown(), (QStringList{"x", "y"}));
    FFiles.AddDir("A/z");
    // No events are processed between AddDir and this check, so the view still shows the old rows.
    EXPECT_EQ(SiblingsShown(), (QStringList{"x", "y"}))
        << "followed, the change comes from the event loop; refresh() reads it at once";
    FWidget->refresh();
    EXPECT_EQ(FWidget->directory(), "C:\\A\\x");
    EXPECT_EQ(SiblingsShown(), (QStringList{"x", "y", "z"}));
}

TEST_F(ShellTreeWidgetTest, TheViewAndItsSelectionAreTheTreesOwn) {
    FWidget->setRootUsePidl(false);
    FWidget->setDirectory("C:\\A\\y");
    QItemSelectionModel* selection = FWidget->selectionModel();
    ASSERT_EQ(selection, View()->selectionModel());
    EXPECT_EQ(selection->currentIndex().data().toString(), "y");
    // The user's selection through the view is the control's.
    const QModelIndex x = selection->currentIndex().siblingAtRow(0);
    ASSERT_EQ(x.data().toString(), "x");
    QSignalSpy changes(FWidget.get(), &Widget::directoryChanged);
    // The click goes to the viewport because item views take their mouse events there, and
    // visualRect gives its rectangle in the viewport's coordinates.
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, View()->visualRect(x).center());
    EXPECT_EQ(FWidget->directory(), "C:\\A\\x");
    EXPECT_EQ(changes.size(), 1);
}

TEST_F(ShellTreeWidgetTest, TheTreeFillsTheRoomItsLayoutGives) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter;
    layout->addWidget(splitter);
    // Ownership leaves the fixture here, as the splitter becomes the widget's parent and deletes
    // it. Kept in FWidget as well, it would be deleted twice. The window is local to the test, so
    // the widget still goes before the drive and the folders.
    Widget* widget = FWidget.release();
    splitter->addWidget(widget); // the window owns it now
    splitter->addWidget(new QWidget);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTreeView* view = widget->view();
    for (const QSize size : {QSize(400, 300), QSize(900, 650), QSize(250, 120)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        window.resize(size);
        QCoreApplication::processEvents();
        // With no layout margins the widget gets the window's full height, for example 300 in a
        // 400x300 window. Its width is shared with the second pane and the splitter's handle, so
        // it is only checked to be above zero.
        EXPECT_EQ(widget->height(), size.height());
        EXPECT_GT(widget->width(), 0);
        const QRect inWidget(view->mapTo(widget, QPoint(0, 0)), view->size());
        EXPECT_EQ(inWidget, widget->rect()) << "the tree covers the widget";
    }
}

TEST_F(ShellTreeWidgetTest, SizeHintsAreTheViews) {
    const QSize minimum = FWidget->minimumSizeHint();
    EXPECT_TRUE(minimum.isValid());
    EXPECT_GT(minimum.width(), 0);
    EXPECT_GT(minimum.height(), 0);
    EXPECT_EQ(minimum, View()->minimumSizeHint());
    EXPECT_EQ(FWidget->sizeHint(), View()->sizeHint());
    EXPECT_GE(FWidget->sizeHint().width(), minimum.width());
    EXPECT_GE(FWidget->sizeHint().height(), minimum.height());
}

TEST_F(ShellTreeWidgetTest, TheTreeTakesTheApplicationsFontAndTheWidgets) {
    const QFont original = QApplication::font();
    QFont application = original;
    application.setFamily("DejaVu Serif");
    application.setPointSize(17);
    QApplication::setFont(application);
    // A second widget is made after the application's font is set, so the font must reach the tree
    // at construction. FWidget already existed by then.
    auto widget = std::make_unique<Widget>();
    // These checks are EXPECT rather than ASSERT because a fatal failure would leave the test
    // before the font is restored, and the changed font would carry over into later tests.
    EXPECT_EQ(widget->view()->font().family(), "DejaVu Serif");
    EXPECT_EQ(widget->view()->font().pointSize(), 17);

    QFont own = application;
    own.setPointSize(9);
    own.setItalic(true);
    widget->setFont(own);
    EXPECT_EQ(widget->view()->font().pointSize(), 9);
    EXPECT_TRUE(widget->view()->font().italic());
    QApplication::setFont(original);
}

// The program's theme stays the program's: icons the theme lacks come from a search of the
// installed themes that changes no setting of the application.
TEST_F(ShellTreeWidgetTest, IconsComeWithoutChangingTheApplicationsTheme) {
    const QString theme = QIcon::themeName();
    const QStringList paths = QIcon::themeSearchPaths();
    QIcon::setThemeName("NoSuchTheme");
    {
        Widget widget;
        widget.setRootUsePidl(false);
        widget.setDirectory("C:\\A\\x");
        EXPECT_EQ(QIcon::themeName(), "NoSuchTheme");
        EXPECT_EQ(QIcon::themeSearchPaths(), paths);
        const QModelIndex x = widget.selectionModel()->currentIndex();
        // Two states of one kind of item: x is selected and must show the open folder, while its
        // parent A, not selected, must show the plain one.
        const std::pair<QModelIndex, QString> shown[] = {{x, "folder-open"},
                                                         {x.parent(), "folder"}};
        for (const auto& [index, name] : shown) {
            const auto icon = index.data(Qt::DecorationRole).value<QIcon>();
            EXPECT_EQ(icon.name(), name) << index.data().toString().toStdString();
            EXPECT_FALSE(icon.pixmap(16).isNull());
        }
    }
    QIcon::setThemeName(theme);
}

// A byte of a name that is not UTF-8 is its lone surrogate on Qt's side, as the view shows it: the
// path the widget gives selects the same node when set back, and has the entry's host path.
TEST_F(ShellTreeWidgetTest, PathsOfNamesThatAreNotUtf8GoBackAndForthWhole) {
    FFiles.AddDir("A/caf\xE9");
    // The lone surrogate is 0xDC00 plus the byte, so 0xE9 becomes 0xDCE9.
    const QString name = QStringLiteral("caf") + QChar(0xDCE9);
    FWidget->setDirectory("C:\\A\\" + name);
    EXPECT_EQ(FWidget->directory(), "C:\\A\\" + name);
    EXPECT_EQ(FWidget->selectionModel()->currentIndex().data().toString(), name);
    // Selects something else first, so setting the path again has to find the node by its name and
    // cannot pass merely because it is still selected.
    FWidget->setDirectory("C:\\B");
    FWidget->setDirectory("C:\\A\\" + name);
    EXPECT_EQ(FWidget->directory(), "C:\\A\\" + name);
    EXPECT_EQ(Widget::hostPath(FWidget->directory()),
              QString::fromStdString(FFiles.Root()) + "/A/" + name);
}

TEST_F(ShellTreeWidgetTest, HostPathsAreThoseTheDriveMapGivesForExistingEntries) {
    const QString root = QString::fromStdString(FFiles.Root());
    struct Case {
        QString path;
        QString host;
    };
    // The drive letter matches in either case, and the drive's root gives the host folder with no
    // slash at its end. An entry must exist to have a host path: C:\A\gone gives none, although
    // its parent does exist.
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
        EXPECT_EQ(Widget::hostPath(c.path), c.host) << c.path.toStdString();
}

} // namespace

} // namespace shelltree
