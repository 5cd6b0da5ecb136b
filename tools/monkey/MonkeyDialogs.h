#pragma once
// The dialog service of an exercised program: the real Qt message and input
// boxes and modal windows (their nested event loops run the exerciser's
// next steps), but every file dialog is answered Cancel without being shown,
// so no file is read from or written to a place the clerk would pick.
#include "QtDialogService.h"

namespace monkey {

class MonkeyDialogs final : public platform::QtDialogService {
public:
    QString openFile(const platform::FileDialogRequest& request) override;
    QString saveFile(const platform::FileDialogRequest& request) override;
};

}  // namespace monkey
