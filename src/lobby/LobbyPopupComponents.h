#pragma once

// Registers the account screens' pop-up kinds (code shown, code entry, account change and
// replacement confirmations) for their templates under popups/lobby/.
void RegisterLobbyPopupComponents();
