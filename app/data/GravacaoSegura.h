#pragma once
// Files replaced safely: a temporary beside the target, flushed to disk and renamed over
// it, so the target is always the complete old file or the complete new one.

#include <functional>
#include <string>
#include <string_view>

// Writes `bytes` to `caminho` that way. False on any failure, with the system's reason in
// `motivo`; the old file, if any, is then untouched.
bool GravaArquivoSeguro(const std::string &caminho, std::string_view bytes, std::string *motivo = nullptr);

// The same for bytes that `gera` builds; running out of memory while building them is a
// failure like any other, and the file is not touched.
bool GravaArquivoGerado(const std::string &caminho, const std::function<std::string()> &gera,
                        std::string *motivo = nullptr);
