#pragma once

#include <QString>

#include "app/core/QVHUD.h"

// Shows QVHUD on screen through the UI layer's progress HUD, with the app's settings: a black
// mask, the dark style and a minimum display time of 0.5 s. The program calls it at launch.
void QVInstallProgressHUD();

// What the installed presenter does with each request: shows it on the UI layer's HUD. Tests
// that record the requests pass them on through it.
void QVShowOnProgressHUD(QVHUD::Kind kind, const QString& text);
