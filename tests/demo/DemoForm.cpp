/*
 * Drives the demo's form as a user would, with real mouse and key events sent to the Qt widgets
 * behind its controls, and reads back what those widgets show. The fixture lays out the files and
 * HOME before the application creates the form, and it owns the form from then on. Rows of the
 * tree are named by their texts from the top level down; that path is turned into a model index,
 * and the index into a place to click. Keyboard shortcuts need the form shown first, because only
 * an active window receives them.
 */
#include "DemoForm.h"

#include "qt/QtText.h"
#include "qt/StandardPeers.h"
#include "qt/TreeModel.h"
#include "qt/TreeViewWindow.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <filesystem>

namespace shelltree {

namespace demotest {

namespace {

// As the platform turns text into Qt's and back: a name's stray bytes and all.
QString Text(const std::string& text) {
    return ToQString(text);
}

std::string Text(const QString& text) {
    return FromQString(text);
}

// Adds the row and, if it is open, the rows below it in the order they appear on screen, each
// level indented by two more spaces. Children of a closed row are left out even when the model
// already has them.
void AddShownRows(const QTreeView& view, const QModelIndex& index, int depth,
                  std::vector<std::string>& rows) {
    rows.push_back(std::string(2 * depth, ' ') + Text(index.data().toString()));
    if (!view.isExpanded(index))
        return;
    const QAbstractItemModel& model = *view.model();
    for (int row = 0; row < model.rowCount(index); ++row)
        AddShownRows(view, model.index(row, 0, index), depth + 1, rows);
}

} // namespace

DemoForm::DemoForm() {
    // HOME has to point into the fixture before SetUp creates the form, so that personal folders
    // are looked up there and not in the account running the tests. The user-dirs.dirs file
    // written below names its Documents folder relative to it.
    FHome.Set("HOME", FFiles.Path("home"));
    for (const char* dir : {"data/alpha/beta/gamma", "data/.secret", "home/Documents",
                            "home/.config/autostart/later"})
        FFiles.AddDir(dir);
    FFiles.AddFile("data/readme.txt");
    FFiles.AddFile("home/.config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
    FFiles.AddFile("data/alpha/note.txt");
}

void DemoForm::SetUp() {
    Application->Initialize();
    Application->CreateForm(Form1);
    // Form1 still points to the form but no longer owns it. TearDown deletes the form first and
    // then clears Form1, so that it is not left dangling for the next test.
    FForm.reset(Form1); // the test ends its life
}

void DemoForm::TearDown() {
    FForm.reset();
    Form1 = nullptr;
}

void DemoForm::ShowForm() {
    FForm->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(FForm->Peer())));
}

QLineEdit* DemoForm::EditOf(TEdit* edit) const {
    return static_cast<TEditWindow*>(edit->Peer())->Edit();
}

QAbstractButton* DemoForm::ButtonOf(TWinControl* control) const {
    return static_cast<QAbstractButton*>(WidgetOf(control->Peer()));
}

QAbstractButton* DemoForm::RadioItem(int index) const {
    return static_cast<TRadioGroupWindow*>(FForm->PidlRoot->Peer())->Button(index);
}

std::string DemoForm::PanelCaption() const {
    return Text(WidgetOf(FForm->DirectoryLabel->Peer())->findChild<QLabel*>()->text());
}

std::string DemoForm::TextOf(TEdit* edit) const {
    return Text(EditOf(edit)->text());
}

bool DemoForm::IsChecked(TWinControl* control) const {
    return ButtonOf(control)->isChecked();
}

QTreeView* DemoForm::TreeView() const {
    return static_cast<TTreeViewWindow*>(FForm->ShellTree1->Peer())->View();
}

std::vector<std::string> DemoForm::ShownRows() const {
    std::vector<std::string> rows;
    const QAbstractItemModel& model = *TreeView()->model();
    for (int row = 0; row < model.rowCount(); ++row)
        AddShownRows(*TreeView(), model.index(row, 0), 0, rows);
    return rows;
}

std::string DemoForm::SelectedRow() const {
    const QModelIndexList selected = TreeView()->selectionModel()->selectedRows();
    return selected.isEmpty() ? std::string() : Text(selected.front().data().toString());
}

// A check box or radio button toggles only on its indicator or caption, which start at the left.
void DemoForm::Click(TWinControl* control) const {
    QAbstractButton* button = ButtonOf(control);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

void DemoForm::ClickRadioItem(int index) const {
    QAbstractButton* button = RadioItem(index);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

void DemoForm::Type(TEdit* edit, const std::string& text) const {
    QLineEdit* line = EditOf(edit);
    line->setFocus();
    // Select all and delete remove the old text, so the result does not depend on what was there.
    // The new text then goes in key by key, and the edit sees each step as it would with real
    // typing.
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(line, Qt::Key_Delete);
    QTest::keyClicks(line, Text(text));
}

void DemoForm::PressEnter(TEdit* edit) const {
    QTest::keyClick(EditOf(edit), Qt::Key_Return);
}

void DemoForm::TypeAndEnter(TEdit* edit, const std::string& text) const {
    Type(edit, text);
    PressEnter(edit);
}

void DemoForm::PressAlt(Qt::Key key) const {
    QWidget* window = WidgetOf(FForm->Peer());
    window->activateWindow(); // shortcuts go to the active window only
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The key goes to the widget that has the focus, as it would from a keyboard, or to the window
    // itself when nothing has it.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : window, key, Qt::AltModifier);
    // A button's accelerator presses it down and clicks it a moment later.
    const QList<QAbstractButton*> buttons = window->findChildren<QAbstractButton*>();
    // Waiting until no button is down lets the delayed click happen before the caller looks at its
    // effects.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return std::none_of(buttons.begin(), buttons.end(),
                            [](const QAbstractButton* b) { return b->isDown(); });
    }));
}

std::string DemoForm::DriveRow() const {
    return std::filesystem::path(FFiles.Root()).filename().string() + " (C:)";
}

// Starts from the invalid index, which stands for the top level, and looks for each text among the
// children of the row found before, taking the first match. A text that is not found is recorded
// as a failure and ends the search with an invalid index. Nothing is opened on the way, so the
// rows above must have been read already.
QModelIndex DemoForm::RowIndex(const std::vector<std::string>& texts) const {
    const QAbstractItemModel& model = *TreeView()->model();
    QModelIndex index;
    for (const std::string& text : texts) {
        QModelIndex found;
        for (int row = 0; row < model.rowCount(index) && !found.isValid(); ++row)
            if (model.index(row, 0, index).data().toString() == Text(text))
                found = model.index(row, 0, index);
        if (!found.isValid()) {
            ADD_FAILURE() << "no row " << text;
            return {};
        }
        index = found;
    }
    return index;
}

void DemoForm::OpenRow(const std::vector<std::string>& texts) const {
    const QModelIndex index = RowIndex(texts);
    QTreeView* view = TreeView();
    // A row outside the viewport has no visible rectangle, so it is scrolled into view before its
    // position is asked for.
    view->scrollTo(index);
    const QRect row = view->visualRect(index);
    // The arrow that opens a row lies in the indentation to the left of its text. Half an
    // indentation back from the row's left edge hits its middle: with an indentation of 20, that
    // is 10 pixels to the left.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      QPoint(row.left() - view->indentation() / 2, row.center().y()));
}

void DemoForm::ClickRow(const std::vector<std::string>& texts) const {
    const QModelIndex index = RowIndex(texts);
    QTreeView* view = TreeView();
    view->scrollTo(index);
    // The centre of the row is clear of the arrow, so this click selects the row without opening
    // it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

} // namespace demotest

} // namespace shelltree
