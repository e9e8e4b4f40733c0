#pragma once
#include <QIcon>

// The program's own small pictures, drawn in code.
namespace Icons {
QIcon TopCategory();   // a top-level category: blue folder, open when selected
QIcon ChildCategory(); // a category below another: green folder, open when selected
QIcon Application();   // window and tray icon
} // namespace Icons
