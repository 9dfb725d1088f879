#pragma once

#include "ui/popups/Popup.h"

// The notice shown while the match connection is being re-established; the match session shows
// it forced and closes it by code.
class PopupConnectionProblem : public Popup {
public:
    // VornhalPopupTemplate::defaultPopupConnectionProblem, named "Popup Connection Problem".
    static PopupConnectionProblem* Create();
    static PopupConnectionProblem* Show(bool force);

    static void Register();
};
