// The pieces of HTML and CSS text the report's page is written with.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace calibhost {

// Text for HTML content and attribute values: control characters, which a page must not hold,
// shown escaped as the messages show them (\u0001), then the characters HTML gives a meaning
// to as references.
std::string HtmlEscape(const std::string& text);

// Text for a quoted CSS string inside a <style> element: control characters shown escaped as
// on the page, quotes, backslashes and every character that could end the element escaped.
std::string CssString(const std::string& text);

// The bytes in base 64, for a data: URI.
std::string Base64(const std::vector<std::uint8_t>& bytes);

}  // namespace calibhost
