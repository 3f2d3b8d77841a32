/*
 * Supplies the base style sheet for web pages as one string of CSS. web_view.cpp loads it into its
 * shared litehtml context as the master style sheet the first time a document is built, and each
 * later document reuses that context. A change here therefore reaches all pages at once, while a
 * page's own rules can still override it.
 */
#include "platform/ui/web/user_agent_style.h"

namespace ui::web {

// The pointer refers to a string literal, so it stays valid for the whole run and must not be
// freed. The raw literal may hold quotes and parentheses, but the sequence of a closing
// parenthesis, css and a double quote would end it early. Sizes in em build on the 16px of body:
// h2 at 1.5em is 24px, and its 0.83em margins count from that size, giving about 20px. Nested
// lists lose the 1em margins of ul and ol because selectors such as "ul ul" are more specific.
const char* userAgentStyleSheet() {
  // Elements that are never shown: scripts never run here, and what lies in <head> is data.
  return R"css(
html { display: block; background-color: #ffffff; }
head, script, style, link, meta, title, template, noembed, param, datalist { display: none; }
body { display: block; margin: 8px; color: #000000; font-size: 16px; line-height: 1.4; }
address, article, aside, blockquote, center, dd, details, dialog, dir, div, dl, dt,
fieldset, figcaption, figure, footer, form, header, hgroup, hr, legend, main, menu, nav, ol, p,
pre, section, summary, ul { display: block; }
p, blockquote, figure, dl, pre { margin-top: 1em; margin-bottom: 1em; }
blockquote, figure { margin-left: 40px; margin-right: 40px; }
h1, h2, h3, h4, h5, h6 { display: block; font-weight: bold; }
h1 { font-size: 2em; margin-top: 0.67em; margin-bottom: 0.67em; }
h2 { font-size: 1.5em; margin-top: 0.83em; margin-bottom: 0.83em; }
h3 { font-size: 1.17em; margin-top: 1em; margin-bottom: 1em; }
h4 { margin-top: 1.33em; margin-bottom: 1.33em; }
h5 { font-size: 0.83em; margin-top: 1.67em; margin-bottom: 1.67em; }
h6 { font-size: 0.67em; margin-top: 2.33em; margin-bottom: 2.33em; }
ul, ol, menu, dir { margin-top: 1em; margin-bottom: 1em; padding-left: 40px; }
ul, menu, dir { list-style-type: disc; }
ol { list-style-type: decimal; }
ul ul, ol ul { list-style-type: circle; }
ul ul ul, ol ol ul, ol ul ul, ul ol ul { list-style-type: square; }
ul ul, ul ol, ol ol, ol ul { margin-top: 0; margin-bottom: 0; }
li { display: list-item; }
dd { margin-left: 40px; }
hr { border-style: inset; border-width: 1px; border-color: #c0c0c0; margin-top: 0.5em;
     margin-bottom: 0.5em; }
pre, code, kbd, samp, tt { white-space: pre; }
pre { white-space: pre; }
b, strong, th { font-weight: bold; }
i, em, cite, var, dfn, address { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
small { font-size: 0.83em; }
big { font-size: 1.17em; }
sub { vertical-align: sub; font-size: 0.83em; }
sup { vertical-align: super; font-size: 0.83em; }
center { text-align: center; }
a:link, a[href] { color: #0645ad; text-decoration: underline; cursor: pointer; }
img { display: inline-block; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
thead { display: table-header-group; vertical-align: middle; }
tbody { display: table-row-group; vertical-align: middle; }
tfoot { display: table-footer-group; vertical-align: middle; }
tr { display: table-row; vertical-align: inherit; }
td, th { display: table-cell; vertical-align: inherit; padding: 1px; }
th { text-align: center; }
caption { display: table-caption; text-align: center; }
col { display: table-column; }
colgroup { display: table-column-group; }
br { display: block; }
input, button, select, textarea { display: inline-block; }
)css";
}

}  // namespace ui::web
