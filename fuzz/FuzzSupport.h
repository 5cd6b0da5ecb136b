#pragma once
// What the fuzz targets share: the Qt application some of them need
// (offscreen, with a dialog service that answers every message with OK and
// never blocks), started once per process.
namespace fuzzsupport {

void startApplication(int* argc, char*** argv);

}  // namespace fuzzsupport
