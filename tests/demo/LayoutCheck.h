// Checks a picture of the demonstration form's client area against the layout its resource
// stores, at that size or another the window was given: the path panel across the top, the tree on
// the left filling what the right-hand panel leaves, with an icon on every row of the desktop's
// children, the controls on the right. Tolerant of fonts and styles, not of places.
#pragma once

#include <QImage>
#include <QSize>

#include <string>
#include <vector>

namespace shelltree {

namespace demotest {

// The client area the resource stores.
inline constexpr QSize StoredClient(703, 503);
// The smallest client area the check knows what to expect of: the right-hand panel and the
// controls on it whole.
inline constexpr QSize SmallestCheckedClient(600, 503);

// What is wrong with the picture of a client area of the size given, one sentence each; empty when
// the layout is the stored one, aligned to that size.
std::vector<std::string> LayoutProblems(const QImage& client, QSize size = StoredClient);

} // namespace demotest

} // namespace shelltree
