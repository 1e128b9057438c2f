#include "vcl/Label.h"

#include "vcl/ClassInfo.h"
#include "vcl/StandardPeers.h"

std::unique_ptr<TWidgetPeer> TLabel::CreatePeer(TWidgetPeer* parent) {
    return CreateLabelPeer(parent);
}

const TClassInfo& TLabel::StaticClassInfo() {
    static const TClassInfo info = [] {
        TClassInfo c("TLabel", &TControl::StaticClassInfo(), &TClassInfo::Construct<TLabel>);
        c.Enumeration("Align", &TControl::SetAlign, &TControl::Align, AlignNames())
            .Property("Caption", &TLabel::SetCaption, &TLabel::Caption);
        return c;
    }();
    return info;
}
