// What gives the controls their windows: the window system's layer implements it (qt/), a test
// may fake it, and a program installs one at start-up (InstallPlatform does), as it installs the
// namespace behind the shell calls. The component library links no implementation.
//
// Without a factory installed the controls have no windows: a Handle is still given and every
// property is kept, but no peer is made; the window system never starts, so Run shows nothing and
// ends at once, and the beep, the busy cursor and the tab order do nothing.
#pragma once

#include "vcl/Screen.h"
#include "vcl/StandardPeers.h"
#include "vcl/TreeViewPeer.h"
#include "vcl/WidgetPeer.h"

#include "winapi/ScopedInstall.h"

#include <memory>

namespace shelltree {

class TCustomTreeView;
class TWindowSystem;

// Every Create function gives a new peer, never nullptr. A parent of nullptr makes a window
// without a parent; a parent given is a peer this factory made.
class TPeerFactory {
public:
    // frameWidth and frameHeight: what the frame takes of the bounds.
    virtual std::unique_ptr<TFormPeer> CreateFormPeer(int frameWidth, int frameHeight) = 0;
    virtual std::unique_ptr<TPanelPeer> CreatePanelPeer(TWidgetPeer* parent) = 0;
    virtual std::unique_ptr<TLabelPeer> CreateLabelPeer(TWidgetPeer* parent) = 0;
    virtual std::unique_ptr<TEditPeer> CreateEditPeer(TWidgetPeer* parent) = 0;
    virtual std::unique_ptr<TGroupBoxPeer> CreateGroupBoxPeer(TWidgetPeer* parent) = 0;
    virtual std::unique_ptr<TCheckBoxPeer> CreateCheckBoxPeer(TWidgetPeer* parent) = 0;
    virtual std::unique_ptr<TButtonPeer> CreateButtonPeer(TWidgetPeer* parent) = 0;
    virtual std::unique_ptr<TRadioGroupPeer> CreateRadioGroupPeer(TWidgetPeer* parent) = 0;
    // The window shows tree's nodes; it may expand them only through the nodes' Expand.
    virtual std::unique_ptr<TTreeViewPeer> CreateTreeViewPeer(TCustomTreeView& tree,
                                                              TWidgetPeer* parent) = 0;
    // The Tab key moves from first to second.
    virtual void SetTabOrder(TWidgetPeer& first, TWidgetPeer& second) = 0;

    // The window system, as vcl/WindowSystem.h describes each call.
    virtual bool WindowSystemStarted() = 0;
    virtual std::unique_ptr<TWindowSystem> StartWindowSystem() = 0;
    virtual void RunMessageLoop() = 0;
    virtual void QuitMessageLoop() = 0;
    virtual void SystemBeep() = 0;
    virtual void ShowCursorOverAllWindows(TCursor cursor) = 0;

protected:
    ~TPeerFactory() = default;
};

// Installs the factory (nullptr: none) for the whole process and gives the one it replaces
// (nullptr for none). The factory is borrowed, and every window goes through the one installed:
// install it before the first window is made, and replace it only after the last has gone.
TPeerFactory* InstallPeerFactory(TPeerFactory* factory);
// The factory installed now, nullptr for none.
TPeerFactory* InstalledPeerFactory();

// Installs a factory for its own lifetime, then puts back the one that was there before.
using TScopedPeerFactory = ScopedInstall<TPeerFactory, InstallPeerFactory>;

} // namespace shelltree
