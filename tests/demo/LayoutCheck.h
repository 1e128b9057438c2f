// Checks a picture of the demonstration form's client area against the layout its resource
// stores: the path panel across the top, the tree on the left with an icon on every row of the
// desktop's children, the controls on the right. Tolerant of fonts and styles, not of places.
#pragma once

#include <QImage>

#include <string>
#include <vector>

namespace shelltree {

namespace demotest {

// What is wrong with the picture, one sentence each; empty when the layout is the stored one.
std::vector<std::string> LayoutProblems(const QImage& client);

} // namespace demotest

} // namespace shelltree
