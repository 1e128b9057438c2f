#include "vcl/GroupBox.h"

#include "vcl/ClassInfo.h"
#include "vcl/StandardPeers.h"

std::unique_ptr<TWidgetPeer> TGroupBox::CreatePeer(TWidgetPeer* parent) {
    return CreateGroupBoxPeer(parent);
}

const TClassInfo& TGroupBox::StaticClassInfo() {
    static const TClassInfo info = [] {
        TClassInfo c("TGroupBox", &TWinControl::StaticClassInfo(),
                     &TClassInfo::Construct<TGroupBox>);
        c.Enumeration("Align", &TControl::SetAlign, &TControl::Align, AlignNames())
            .Property("Caption", &TGroupBox::SetCaption, &TGroupBox::Caption);
        return c;
    }();
    return info;
}
