// The widget in Qt Designer's box of widgets: a form made there holds ShellTreeWidget with its
// properties, and the code uic writes for the form includes the installed header.
#pragma once

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

namespace shelltree {

class ShellTreeWidgetPlugin : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QDesignerCustomWidgetInterface_iid)
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    using QObject::QObject;

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    // The widget as a form shows it: the control's defaults, made by the widget's own library.
    QWidget* createWidget(QWidget* parent) override;
    // The widget's first appearance on a form: its name there and a size to start from.
    QString domXml() const override;
};

} // namespace shelltree
