// The demonstration form as a person meets it: made from its resource by the application object,
// over a fixture tree mapped as C: and a home of its own, shown offscreen, and driven only with
// clicks and keys on its controls' windows. Every test ends with as many live shell blocks as it
// began with.
#pragma once

#include "ShellTree_Unit.h"

#include "support/FixtureTree.h"
#include "support/LeakCheckedTest.h"
#include "support/ScopedEnvironment.h"

#include <QString>
#include <qnamespace.h>

#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QLineEdit;
class QModelIndex;
class QTreeView;

namespace shelltree {

namespace demotest {

class DemoForm : public support::LeakCheckedTest {
protected:
    // The fixture drive holds these folders (and a file in data and in data/alpha); the home is
    // home, with Documents and an autostart folder.
    DemoForm();
    void SetUp() override;
    void TearDown() override;

    void ShowForm();

    // What the controls show.
    QLineEdit* EditOf(TEdit* edit) const;
    QAbstractButton* ButtonOf(TWinControl* control) const;
    QAbstractButton* RadioItem(int index) const;
    std::string PanelCaption() const;
    std::string TextOf(TEdit* edit) const;
    bool IsChecked(TWinControl* control) const;
    QTreeView* TreeView() const;
    // The rows the tree shows, depth first, two blanks of indent per level; the children of a
    // closed row are not shown.
    std::vector<std::string> ShownRows() const;
    // The text of the row marked as selected, empty for none.
    std::string SelectedRow() const;

    // What a person does.
    void Click(TWinControl* control) const; // a push button, check box or radio item
    void ClickRadioItem(int index) const;
    // Replaces the edit's text as typed.
    void Type(TEdit* edit, const std::string& text) const;
    void PressEnter(TEdit* edit) const;
    void TypeAndEnter(TEdit* edit, const std::string& text) const;
    // Presses Alt with the key on the form, as for a caption's accelerator.
    void PressAlt(Qt::Key key) const;
    // Opens the row with its expand button, or selects it with a click on its text; the row is
    // named by the texts from the root down.
    void OpenRow(const std::vector<std::string>& texts) const;
    void ClickRow(const std::vector<std::string>& texts) const;

    // The row of the fixture drive below Computer.
    std::string DriveRow() const;

    support::FixtureTree FFiles;
    support::MappedDrive FDrive{'C', FFiles.Root()};
    // The variables the special folders read start unset, but for HOME.
    support::ScopedEnvironment FHome{"HOME",
                                     "XDG_DATA_HOME",
                                     "XDG_CONFIG_HOME",
                                     "XDG_DATA_DIRS",
                                     "XDG_RUNTIME_DIR",
                                     "XDG_DESKTOP_DIR",
                                     "XDG_DOCUMENTS_DIR",
                                     "XDG_TEMPLATES_DIR"};
    std::unique_ptr<TForm1> FForm;

private:
    QModelIndex RowIndex(const std::vector<std::string>& texts) const;
};

} // namespace demotest

} // namespace shelltree
