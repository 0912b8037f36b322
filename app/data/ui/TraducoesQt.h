#pragma once
// Qt's own translations (standard buttons Yes, No, Cancel...) in the interface language.

// Installs qtbase_<lang> for interface language `idioma` (0 Portuguese, 1 English,
// 2 Hungarian, 3 French, 4 Spanish, others English), replacing any loaded before.
// Returns false when no translation file was found; English then shows.
bool CarregaTraducoesQt(int idioma);
