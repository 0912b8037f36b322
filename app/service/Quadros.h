#pragma once
// Frame lines of the diagnostic windows and the frame log "Frames.txt".

#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>

// "pMR: " for a sent frame (kind 0), "rMR: " for a received one, then the link library's
// text of the record ("%3u " and the bytes) and the time stamp "%u ms".
QString LinhaQuadro(uint8_t tipo, const QString &texto, uint32_t tempoMs);

// The frame log kept during the run: the newest `Capacidade` lines, the oldest dropped
// first, so a long session never grows without limit in memory.
class ListaQuadros {
public:
    static constexpr size_t Capacidade = 3000;

    void Adiciona(const QString &linha);
    size_t Tamanho() const { return linhas_.size(); }
    const std::deque<QString> &Linhas() const { return linhas_; }
    void Limpa() { linhas_.clear(); }

    // Writes every line (Windows-1252, CR LF) through a temporary beside `caminho`, renamed
    // into place. False, with the old file untouched, when it cannot be written.
    bool Grava(const QString &caminho) const;

private:
    std::deque<QString> linhas_;
};

// Where the frame log is written: "Frames.txt" in the settings file's folder.
QString CaminhoArquivoQuadros();
