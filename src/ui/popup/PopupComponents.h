#pragma once
// Registers the shared popups (notice and pause) for templates.
namespace UI {
void RegisterPopupComponents();
}
