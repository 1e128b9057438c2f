/*
 * Answers Qt Designer's questions about the widget with fixed texts and builds an instance on
 * request. The class given by name(), the class attribute in domXml() and the type made by
 * createWidget() must agree, so renaming the widget means changing them together.
 */
#include "ShellTreeWidgetPlugin.h"

#include "ShellTree/ShellTreeWidget.h"

#include <QIcon>

namespace shelltree {

QString ShellTreeWidgetPlugin::name() const {
    return QStringLiteral("shelltree::ShellTreeWidget");
}

QString ShellTreeWidgetPlugin::group() const {
    return QStringLiteral("Item Views (Model-Based)");
}

QString ShellTreeWidgetPlugin::toolTip() const {
    return QStringLiteral("Shell tree: the desktop, drives and folders");
}

QString ShellTreeWidgetPlugin::whatsThis() const {
    return QStringLiteral("A tree of the shell namespace below one root, read as it is opened");
}

QString ShellTreeWidgetPlugin::includeFile() const {
    return QStringLiteral("ShellTree/ShellTreeWidget.h");
}

QIcon ShellTreeWidgetPlugin::icon() const {
    // Null when the icon theme has no such entry.
    return QIcon::fromTheme(QStringLiteral("folder"));
}

bool ShellTreeWidgetPlugin::isContainer() const {
    // Keeps Designer from placing other widgets inside the tree.
    return false;
}

QWidget* ShellTreeWidgetPlugin::createWidget(QWidget* parent) {
    return new ShellTreeWidget(parent);
}

QString ShellTreeWidgetPlugin::domXml() const {
    return QStringLiteral(R"(<ui language="c++">
 <widget class="shelltree::ShellTreeWidget" name="shellTree">
  <property name="geometry">
   <rect><x>0</x><y>0</y><width>250</width><height>300</height></rect>
  </property>
 </widget>
</ui>
)");
}

} // namespace shelltree
