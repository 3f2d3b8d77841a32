#pragma once

#include <QString>

// The app's folders. Everything the app writes lives under one data root laid out like a phone
// app's home folder; the root is QV_DATA_DIR when set, else the platform's app-data location.
// Every folder is created when it is first asked for. Safe from any thread.
namespace rt::paths {

QString dataRoot();
QString documents();    // <root>/Documents
QString appData();      // <root>/Library/Application Support
QString caches();       // <root>/Library/Caches
QString preferences();  // <root>/Library/PreferencePanes
QString temp();         // <root>/tmp
// The user's pictures folder: QV_PICTURES_DIR when set, else the platform's pictures location.
QString pictures();
// The phone's photo album: a folder named after the app in the user's pictures.
QString photoAlbum();
// The read-only resources folder: QV_RESOURCES_DIR when set, else the nearest folder named
// "resources" next to the program or in one of its parent folders.
QString bundle();

// Points the data root (or, with an empty text, back to the default) elsewhere, for tests.
void setDataRootForTesting(const QString& root);
void setBundleForTesting(const QString& folder);

}  // namespace rt::paths
