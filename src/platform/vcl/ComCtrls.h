// The common controls: the tree view with its nodes and node collection.
#pragma once

#include "vcl/CustomTreeView.h"
#include "vcl/TreeNode.h"
#include "vcl/TreeNodes.h"

namespace shelltree {} // namespace shelltree
