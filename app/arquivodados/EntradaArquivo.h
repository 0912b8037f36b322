#pragma once
// One entry of the archive of acquisitions: what a search shows and what verify checks, taken
// from an acquisition file's bytes and the record read from them.

#include "app/data/AssinaturaMostrada.h"
#include "app/data/Coleta.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

struct CanalEntrada {
    int Canal = 0; // 1 or 2
    QString Tag, Unidade;
    int Leituras = 0;
    double Minimo = 0, Maximo = 0, Media = 0;             // meaningful when Leituras > 0
    std::optional<double> AlarmeSuperior, AlarmeInferior; // limits of the alarms that are on
    double SegundosAcima = 0, SegundosAbaixo = 0;         // time beyond each alarm
    int Excursoes = 0;                                    // runs beyond either alarm
};

struct EntradaArquivo {
    qint64 Id = 0;
    QString Caminho; // absolute
    QString Sha256;  // hex of the file's bytes
    qint64 Tamanho = 0;
    qint64 ModificadoMs = 0; // file's modification time, ms since the epoch (skips unchanged files on import)
    int Modelo = 0;
    int NumeroSerie = 0;
    QString Titulo, Comentario;
    double Primeira = 0, Ultima = 0; // day counts of the first and last readings (0 without readings)
    double IntervaloSegundos = 0;
    int Leituras = 0;
    double MomentoColeta = 0; // download instant, day count
    std::vector<CanalEntrada> Canais;
    int Excursoes = 0;        // over every channel and alarm
    QString Estacao, Usuario; // workstation and user that added it
    QString AdicionadoEm;     // UTC, ISO 8601
    int Versao = 1;           // 1 for a path's first bytes, then one more for each change
    int UltimaVersao = 1;     // the path's latest version (from a search)
    bool Guardado = false;    // the archive holds the bytes (from a search)
    QByteArray Bytes;         // the file's content, when read from the file (what Adiciona keeps)
    std::vector<AssinaturaMostrada> Assinaturas; // bound to these bytes (read apart from a search)
};

// The largest file the archive takes: far beyond any logger's memory, small enough to keep.
constexpr qint64 TamanhoMaximoColeta = 64LL * 1024 * 1024;

// SHA-256 of the bytes, lower-case hex.
QString Sha256Hex(const QByteArray &bytes);

// The entry for a file's bytes and the acquisition read from them; path, size and time as given.
EntradaArquivo MontaEntrada(const QString &caminho, const QByteArray &bytes, const COLETA &coleta,
                            qint64 modificadoMs);

// The file's bytes read and parsed. An empty optional with `motivo` set when the file cannot
// be read or is not an acquisition file (the program's own message).
std::optional<EntradaArquivo> LeEntradaDoArquivo(const QString &caminho, QString *motivo = nullptr);

// This computer's name and the user running the program.
QString EstacaoAtual();
QString UsuarioAtual();

// The logger model's name as the program shows it.
QString NomeModeloEntrada(int modelo);
