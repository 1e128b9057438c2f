/*
 * Builds the demo's form from its resource text with a recording tree in the shell tree's place.
 * Load filters that text line by line and has the reader apply the result to the form itself.
 * StaticClassInfo is the other half: it ties names in the text to the form's members and to
 * handlers with empty bodies.
 */
#include "DemoLayoutForm.h"

#include "support/DemoResource.h"

#include "vcl/Reader.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>

namespace shelltree {

namespace {

// The demo's resource with the shell tree's object turned into a recording tree's: the class
// named again and the values only the control publishes left out.
std::string WithRecordingTree(const std::string& resource) {
    // The trailing " =" limits a match to assignments, so a line such as "object Options:
    // TGroupBox" stays. Only the line that starts with the name is dropped, so each value must fit
    // on one line.
    constexpr std::string_view controlsOwn[] = {
        "RootUsePIDL =", "RootPIDL =", "RootDir =", "Options ="};
    std::istringstream lines(resource);
    std::string result;
    for (std::string line; std::getline(lines, line);) {
        // On a blank line the search returns npos; the clamp to size() gives an empty view where
        // substr would otherwise throw.
        const std::string_view text =
            std::string_view(line).substr(std::min(line.find_first_not_of(' '), line.size()));
        if (std::ranges::any_of(controlsOwn, [&](auto name) { return text.starts_with(name); }))
            continue;
        // Searching from the colon leaves the object's name alone: "ShellTree1: TShellTree"
        // becomes "ShellTree1: TRecordingTree".
        if (const std::size_t tree = line.find(": TShellTree"); tree != std::string::npos)
            line.replace(tree, std::string_view(": TShellTree").size(), ": TRecordingTree");
        result += line + "\n";
    }
    return result;
}

} // namespace

void TDemoLayoutForm::Load() {
    // Comes before the read, because the rewritten text names this class.
    RegisterClass(TRecordingTree::StaticClassInfo());
    TReader::ReadRootComponent(*this, WithRecordingTree(support::DemoFormResource()));
}

const TClassInfo& TDemoLayoutForm::StaticClassInfo() {
    static const TClassInfo info = [] {
        // The name the demo's resource gives its form.
        TClassInfo c("TForm1", &TForm::StaticClassInfo());
        c.Field("DirectoryLabel", &TDemoLayoutForm::DirectoryLabel, TPanel::StaticClassInfo())
            .Field("Label1", &TDemoLayoutForm::Label1, TLabel::StaticClassInfo())
            .Field("GroupBox1", &TDemoLayoutForm::GroupBox1, TGroupBox::StaticClassInfo())
            .Field("RootUsePidl", &TDemoLayoutForm::RootUsePidl, TCheckBox::StaticClassInfo())
            .Field("PidlRoot", &TDemoLayoutForm::PidlRoot, TRadioGroup::StaticClassInfo())
            .Field("Options", &TDemoLayoutForm::Options, TGroupBox::StaticClassInfo())
            .Field("ShellTree1", &TDemoLayoutForm::ShellTree1, TRecordingTree::StaticClassInfo())
            .Method("DirectoryKeyPress", &TDemoLayoutForm::IgnoreKey)
            .Method("RootDirKeyPress", &TDemoLayoutForm::IgnoreKey)
            .Method("ShellTree1Change", &TDemoLayoutForm::IgnoreChange);
        // These handlers take only the sender, so one empty method serves them all.
        for (const char* handler :
             {"FormShow", "RootUsePidlClick", "SetRootDirClick", "PidlRootClick", "QuitClick",
              "CB_TF_FOLDERSClick", "CB_TF_NONFOLDERSClick", "CB_TF_HIDDENClick"})
            c.Method(handler, &TDemoLayoutForm::Ignore);
        return c;
    }();
    return info;
}

} // namespace shelltree
