// The common controls: the tree view with its nodes and node collection.
#pragma once

#include "CustomTreeView.h"
#include "TreeNode.h"
#include "TreeNodes.h"
