#pragma once
// Settings file of the classic "[section] / KEY=value" form, read and written the way the
// Windows profile functions do it: section and key names compared without regard to case,
// the file read again on every call (nothing cached), values kept as raw Windows-1252 text.
// Plain C++ with no Qt, so the formula library compiles it in as well.

#include <string>
#include <string_view>

class ArquivoIni {
public:
    explicit ArquivoIni(std::string caminho);

    const std::string &Caminho() const { return caminho_; }

    // Value of the first KEY of the first [section] with that name, blanks around it removed;
    // `padrao` when the file, the section or the key is missing.
    std::string LeTexto(std::string_view secao, std::string_view chave, std::string_view padrao) const;

    // Whole decimal number (optional sign, blanks around allowed). A missing key or a text that
    // is not such a number gives `padrao`; `valido` (when given) tells whether the text converted.
    int LeInteiro(std::string_view secao, std::string_view chave, int padrao, bool *valido = nullptr) const;

    bool ExisteSecao(std::string_view secao) const;
    bool ExisteChave(std::string_view secao, std::string_view chave) const;

    // Sets KEY in [section], creating both when missing, keeping every other line as it was.
    // The file is written to a temporary beside it and renamed into place; a file the user
    // may not write is left untouched. Returns false when nothing was written.
    bool EscreveTexto(std::string_view secao, std::string_view chave, std::string_view valor);
    bool EscreveInteiro(std::string_view secao, std::string_view chave, long long valor);

private:
    std::string caminho_;
};

// Where "MIRELO_II.INI" lives: $MIRELO_II_INI when set, else the file given with the program's
// "--ini FILE" option, else ${XDG_CONFIG_HOME:-$HOME/.config}/mirelo-ii/MIRELO_II.INI.
std::string CaminhoArquivoIni();

// Records the "--ini FILE" option (made absolute against the current folder).
void DefineCaminhoIniLinhaComando(const std::string &caminho);

// The program's settings file at the path above, resolved at the moment of the call.
ArquivoIni ArquivoIniPrograma();
