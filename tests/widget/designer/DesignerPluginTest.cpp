// The Designer plugin as Designer uses it: loaded from its file, asked what it offers, and made to
// create widgets. The widgets it makes come from the libraries it links, not from this test's, so
// they are reached through their meta-objects only.
#include "support/LeakCheckedTest.h"

#include <gtest/gtest.h>

#include <QMetaProperty>
#include <QPluginLoader>
#include <QWidget>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <memory>

namespace shelltree {

namespace {

class DesignerPluginTest : public support::LeakCheckedTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(FLoader.load()) << FLoader.errorString().toStdString();
        FPlugin = qobject_cast<QDesignerCustomWidgetInterface*>(FLoader.instance());
        ASSERT_NE(FPlugin, nullptr) << "the plugin is a custom widget of Designer's";
    }

    QPluginLoader FLoader{QStringLiteral(SHELLTREE_DESIGNER_PLUGIN)};
    QDesignerCustomWidgetInterface* FPlugin = nullptr;
};

TEST_F(DesignerPluginTest, NamesTheWidgetAndTheHeaderUicIncludes) {
    EXPECT_EQ(FPlugin->name(), "shelltree::ShellTreeWidget");
    EXPECT_EQ(FPlugin->includeFile(), "ShellTree/ShellTreeWidget.h");
    EXPECT_FALSE(FPlugin->isContainer());
    EXPECT_TRUE(FPlugin->domXml().contains(R"(class="shelltree::ShellTreeWidget")"));
}

TEST_F(DesignerPluginTest, CreatesWorkingWidgetsWithTheirProperties) {
    QWidget form;
    std::unique_ptr<QWidget> first(FPlugin->createWidget(&form));
    std::unique_ptr<QWidget> second(FPlugin->createWidget(&form));
    for (QWidget* widget : {first.get(), second.get()}) {
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget(), &form);
        EXPECT_STREQ(widget->metaObject()->className(), "shelltree::ShellTreeWidget");
    }
    // Designer's property editor writes what a .ui file holds: enumerations by name.
    ASSERT_TRUE(first->setProperty("rootPidl", "PIDL_DRIVES"));
    ASSERT_TRUE(first->setProperty("options", "TF_FOLDERS|TF_HIDDEN"));
    EXPECT_EQ(QString(first->metaObject()
                          ->property(first->metaObject()->indexOfProperty("rootPidl"))
                          .enumerator()
                          .valueToKey(first->property("rootPidl").toInt())),
              "PIDL_DRIVES");
    EXPECT_EQ(second->property("rootPidl").toInt(), 0) << "each widget has its own settings";
    EXPECT_EQ(first->property("rootDir").toString(), "C:\\");
}

} // namespace

} // namespace shelltree
