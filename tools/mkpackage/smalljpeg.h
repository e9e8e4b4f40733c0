#pragma once
#include <string>
#include <string_view>

// The bytes of a small valid JPEG picture with `comment` in a comment
// segment, so pictures of different names differ in content.
std::string SmallJpeg(std::string_view comment);
