// A group of radio buttons made from Items, laid out in Columns. OnClick runs whenever
// ItemIndex changes, by the user or by code (not while loading).
#pragma once

#include "ShellTree/SuspendMacros.h"

#include "ShellTree/Export.h"
#include "ShellTree/vcl/Strings.h"
#include "ShellTree/vcl/WinControl.h"

namespace shelltree {

class SHELLTREE_EXPORT TRadioGroup : public TWinControl {
public:
    explicit TRadioGroup(TComponent* AOwner);

    TStrings& Items() { return FItems; }
    const TStrings& Items() const { return FItems; }
    // The checked item, -1 for none; an index outside Items reads back as -1.
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int value);
    int Columns() const { return FColumns; }
    void SetColumns(int value); // 1 to MaxColumns
    static constexpr int MaxColumns = 16;

    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent handler) { FOnClick = std::move(handler); }

    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    static const TClassInfo& StaticClassInfo();

protected:
    virtual void Click();
    void Loaded() override;
    std::unique_ptr<TWidgetPeer> CreatePeer(TPeerFactory& peers, TWidgetPeer* parent) override;
    void PeerCreated() override;

private:
    void ItemsChanged();
    void MirrorButtons();
    bool NamesAnItem(int index) const; // within Items

    TStrings FItems;
    int FItemIndex = -1;
    int FColumns = 1;
    TNotifyEvent FOnClick;
};

} // namespace shelltree

#include "ShellTree/RestoreMacros.h"
