# The installed headers: what a program needs of the control, its types, the component classes of
# a form, the application, the surface types they use, the platform's one call and the widget.
# Each entry: the folder under include/ShellTree, the source folder, the headers. Read by
# Package.cmake, which installs them, and by CheckLayers.cmake: an installed header includes only
# installed ones, by their installed names ("ShellTree/vcl/Classes.h"). ShellTree/Export.h is
# written by the build.
set(SHELLTREE_PUBLIC_HEADERS
    ".|src|RestoreMacros.h ShellTree.h ShellTreeProcs.h ShellTreeTypes.h SuspendMacros.h"
    ".|src/widget|ShellTreeWidget.h"
    "platform|src/platform|Platform.h"
    "vcl|src/platform/vcl|Application.h Button.h CheckBox.h ClassInfo.h Classes.h ComCtrls.h Control.h CustomTreeView.h Edit.h ExtCtrls.h Form.h Forms.h Graphics.h GroupBox.h Label.h Panel.h RadioGroup.h Reader.h Screen.h Set.h StdCtrls.h Strings.h TreeNode.h TreeNodes.h WinControl.h"
    "winapi|src/platform/winapi|ChangeNotify.h ComPtr.h CommCtrl.h ShlObj.h Unknown.h WinTypes.h Window.h")

# Splits an entry of SHELLTREE_PUBLIC_HEADERS into <prefix>_subdir, <prefix>_dir (relative to the
# source root) and <prefix>_names.
macro(shelltree_public_header_entry entry prefix)
    string(REPLACE "|" ";" _fields "${entry}")
    list(GET _fields 0 ${prefix}_subdir)
    list(GET _fields 1 ${prefix}_dir)
    list(GET _fields 2 ${prefix}_names)
    separate_arguments(${prefix}_names UNIX_COMMAND "${${prefix}_names}")
endmacro()
