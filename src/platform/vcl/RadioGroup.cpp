/*
 * Keeps a radio group's chosen index in step with its items and its window. A click in the window
 * and a call from the program both go through SetItemIndex, which runs OnClick on a change;
 * ItemsChanged and Loaded correct the index without running it.
 */
#include "vcl/RadioGroup.h"

#include "vcl/ClassInfo.h"
#include "vcl/PeerFactory.h"

#include <algorithm>

namespace shelltree {

TRadioGroup::TRadioGroup(TComponent* AOwner) : TWinControl(AOwner) {
    FItems.OnChange = [this] { ItemsChanged(); };
}

bool TRadioGroup::NamesAnItem(int index) const {
    return index >= 0 && index < FItems.Count();
}

void TRadioGroup::SetItemIndex(int value) {
    // While loading, Items may come after ItemIndex; Loaded checks the range.
    const bool loading = ComponentState().Contains(csLoading);
    // With three items, 3 and -5 both become -1, meaning no choice.
    if (!loading && !NamesAnItem(value))
        value = -1;
    if (value == FItemIndex)
        return;
    // Stored before the window and OnClick are told, so a nested call with the same index ends at
    // the test above.
    FItemIndex = value;
    MirrorButtons();
    if (!loading)
        Click();
}

void TRadioGroup::SetColumns(int value) {
    // Zero or a negative count becomes 1. The window takes the columns together with the items,
    // hence ItemsChanged.
    FColumns = std::clamp(value, 1, MaxColumns);
    ItemsChanged();
}

void TRadioGroup::Click() {
    if (FOnClick)
        FOnClick(this);
}

void TRadioGroup::Loaded() {
    TWinControl::Loaded();
    // The items are complete by now: a loaded index of 2 stays with three items and becomes -1
    // with two.
    if (!NamesAnItem(FItemIndex))
        FItemIndex = -1;
    MirrorButtons();
}

void TRadioGroup::ItemsChanged() {
    // The index is a position and does not follow its item: with five items and index 4, removing
    // any one gives -1, while index 1 stays 1.
    if (!ComponentState().Contains(csLoading) && !NamesAnItem(FItemIndex))
        FItemIndex = -1;
    if (auto* peer = static_cast<TRadioGroupPeer*>(Peer())) {
        peer->SetItems(FItems.List(), FColumns);
        // Sent after the items, as the index refers to the new list.
        MirrorButtons();
    }
}

void TRadioGroup::MirrorButtons() {
    if (auto* peer = static_cast<TRadioGroupPeer*>(Peer()))
        peer->SetChecked(FItemIndex);
}

std::unique_ptr<TWidgetPeer> TRadioGroup::CreatePeer(TPeerFactory& peers, TWidgetPeer* parent) {
    auto peer = peers.CreateRadioGroupPeer(parent);
    peer->OnClicked = [this](int index) { SetItemIndex(index); };
    return peer;
}

void TRadioGroup::PeerCreated() {
    auto* peer = static_cast<TRadioGroupPeer*>(Peer());
    peer->SetItems(FItems.List(), FColumns);
    MirrorButtons();
}

const TClassInfo& TRadioGroup::StaticClassInfo() {
    static const TClassInfo info = [] {
        TClassInfo c("TRadioGroup", &TWinControl::StaticClassInfo(),
                     &TClassInfo::Construct<TRadioGroup>);
        c.Enumeration("Align", &TControl::SetAlign, &TControl::Align, AlignNames())
            .Property("Caption", &TRadioGroup::SetCaption, &TRadioGroup::Caption)
            .Property("Columns", &TRadioGroup::SetColumns, &TRadioGroup::Columns)
            .Property("ItemIndex", &TRadioGroup::SetItemIndex, &TRadioGroup::ItemIndex)
            .Object("Items", static_cast<TStrings& (TRadioGroup::*)()>(&TRadioGroup::Items),
                    TStrings::StaticClassInfo())
            .Event("OnClick", &TRadioGroup::SetOnClick, &TRadioGroup::OnClick);
        return c;
    }();
    return info;
}

} // namespace shelltree
