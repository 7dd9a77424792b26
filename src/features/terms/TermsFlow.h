#pragma once
// What both consent panels share: the click sound, storing an accepted flag and leaving for the
// title, and the legal texts (a logged placeholder when one is missing).
#include <string>
#include <string_view>

namespace TermsFlow {

void PlayButton();
// Stores the flag (1) in the preference store, writes the store, starts the advertisements that
// waited for the consent, and changes to the title scene with the fade.
void Accept(const char* flagKey);
// The text resource, or a placeholder pointing to the privacy-policy address (logged).
std::string LoadLegalText(std::string_view resourceName);

} // namespace TermsFlow
