/*
 * Reads the form file in binary mode, so line ends stay as stored; an empty file also fails, since
 * inserting no characters sets failbit.
 */
#include "support/DemoResource.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace shelltree {

namespace support {

std::string DemoFormResource() {
    std::ifstream file(SHELLTREE_DEMO_FORM_RESOURCE, std::ios::binary);
    std::ostringstream text;
    if (!(text << file.rdbuf()))
        ADD_FAILURE() << "cannot read " << SHELLTREE_DEMO_FORM_RESOURCE;
    return text.str();
}

} // namespace support

} // namespace shelltree
