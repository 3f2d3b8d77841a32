#pragma once

// Shows QVHUD on screen through the UI layer's progress HUD, with the app's settings: a black
// mask, the dark style and a minimum display time of 0.5 s. The program calls it at launch.
void QVInstallProgressHUD();
