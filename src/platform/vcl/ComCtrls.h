// The common controls: the tree view with its nodes and node collection.
#pragma once

#include "ShellTree/vcl/CustomTreeView.h"
#include "ShellTree/vcl/TreeNode.h"
#include "ShellTree/vcl/TreeNodes.h"
