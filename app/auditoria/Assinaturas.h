#pragma once
// Electronic signatures on archived acquisitions. A signature is a trail record (action
// "signature") bound to the SHA-256 of the acquisition's bytes as the archive holds them; it
// carries the signer's login and printed name, the meaning, the instant with its offset and the
// reason. Each refused attempt is a trail record too (action "signature.failed"), and the
// signing of a user who failed three times within 15 minutes is locked for 15 minutes, counted
// from the trail itself so the lock holds on every workstation.
//
// Who signs: on SQLite the operating-system account running the program, its password checked
// through PAM (service "mirelo-ii"); on PostgreSQL the role the server authenticated, its
// password checked by the server on a new connection as that role, its right to the meaning
// checked by the server when the record is inserted. The password is never kept: the request's
// buffer is wiped once checked.

#include "app/arquivodados/BancoArquivo.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QDateTime>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

enum class SignificadoAssinatura { Autoria, Revisao, Aprovacao };

// "Autoria", "Revisão", "Aprovação" in the interface's language.
QString TextoSignificado(SignificadoAssinatura s);
// The fixed word of the trail and of mirelo-cli: authored, reviewed, approved.
QString PalavraSignificado(SignificadoAssinatura s);
std::optional<SignificadoAssinatura> LeSignificado(const QString &palavra);
// Every meaning, in the order a list offers them.
std::vector<SignificadoAssinatura> Significados();

// Fixed action names of the trail.
inline const char *const AcaoAssinatura = "signature";
inline const char *const AcaoAssinaturaFalhou = "signature.failed";

struct Assinatura {
    qint64 Id = 0; // the trail record's
    QString Login, NomeImpresso;
    SignificadoAssinatura Significado = SignificadoAssinatura::Autoria;
    QString Instante; // UTC, yyyy-MM-ddTHH:mm:ss.zzzZ (the server's on PostgreSQL)
    int DeslocamentoSegundos = 0;
    QString Sha256; // of the bytes signed, as archived
    QString Caminho;
    QString Motivo;
    QString Estacao;
    // The instant as the signer's workstation showed it ("02/01/2027 19:35:00 −03:00").
    QString InstanteLocal() const;
};

// The signatures bound to those bytes (SHA-256 hex), oldest first; empty optional with the
// reason in `erro` when the archive cannot be read.
std::optional<std::vector<Assinatura>> AssinaturasDe(BancoArquivo &banco, const QString &sha256,
                                                     QString *erro = nullptr);
// The signatures of every version of a path (absolute), and of those bytes under any path:
// what a display lists, each shown valid or not against the file's current bytes.
std::optional<std::vector<Assinatura>> AssinaturasDoArquivo(BancoArquivo &banco, const QString &caminho,
                                                            const QString &sha256Atual = {},
                                                            QString *erro = nullptr);
// The signatures of many contents at once, by their SHA-256 (a page of the archive window's
// list): one query, each content's signatures oldest first; a content without any is absent.
std::optional<QHash<QString, std::vector<Assinatura>>> AssinaturasDosConteudos(BancoArquivo &banco,
                                                                               const QStringList &sha256s,
                                                                               QString *erro = nullptr);
// Whether a signature stands for a file whose bytes hash to `sha256DoArquivo`.
bool AssinaturaValida(const Assinatura &a, const QString &sha256DoArquivo);
// "não válida para este arquivo", in the interface's language.
QString TextoAssinaturaNaoValida();

// The SHA-256 of every archived content that carries an approval; an entry whose bytes are not
// in it is "sem aprovação".
std::optional<QSet<QString>> Sha256Aprovados(BancoArquivo &banco, QString *erro = nullptr);
// The archive's entries, as a search finds them, whose bytes carry no approval.
std::optional<std::vector<EntradaArquivo>> ColetasSemAprovacao(BancoArquivo &banco,
                                                               const FiltroBusca &filtro = {},
                                                               QString *erro = nullptr);
// "sem aprovação", in the interface's language (the archive window's filter).
QString TextoSemAprovacao();

struct PedidoAssinatura {
    QString Caminho; // the acquisition file
    SignificadoAssinatura Significado = SignificadoAssinatura::Autoria;
    QString Motivo;
    QByteArray Senha; // wiped by Assina
};

enum class ResultadoAssinatura {
    Assinada,
    SenhaErrada,
    UsuarioDesconhecido,
    SemDireito,
    Bloqueado,
    ForaDoArquivo,      // the file is not in the archive
    BytesDiferentes,    // the file's bytes are not the archived ones
    ArquivoInacessivel, // the archive cannot be reached or written
    Falha,              // anything else (file unreadable, the check could not run)
};

class Assinador {
public:
    explicit Assinador(BancoArquivo &banco) : banco_(banco) {}
    // Checks, signs and records; the password in `pedido.Senha` is wiped whatever the result.
    ResultadoAssinatura Assina(PedidoAssinatura &pedido);
    // What can be known before the password: the archive reachable, the file's bytes archived, the
    // user not locked and (on a server) with a printed name and the right to the meaning. Records
    // nothing; false with the refusal in `motivo` and Mensagem(). A window asks it before it asks
    // for the password; Assina checks all of it again.
    bool PodeAssinar(const QString &caminho, SignificadoAssinatura significado,
                     ResultadoAssinatura *motivo = nullptr);
    // The clear message for the last result (the program's own text).
    const QString &Mensagem() const { return mensagem_; }
    // The signature made by the last successful Assina.
    const Assinatura &Feita() const { return feita_; }
    // Who would sign on this archive: the login (the OS account, or the server's session_user).
    QString Signatario();

private:
    BancoArquivo &banco_;
    QString mensagem_;
    Assinatura feita_;
    bool soConfere_ = false; // PodeAssinar: stop before the password, record nothing
};

// Whether `login`'s signing is locked now: three refused attempts (a wrong password, an unknown
// user, no right) within 15 minutes, the last of them less than 15 minutes ago, and no signature
// of theirs since; read from the trail by the clock its records carry (the server's on
// PostgreSQL). `fim` gets the lock's end, or an invalid instant when there is none. False with
// the reason in `erro` when the trail cannot be read.
bool BloqueioAssinatura(BancoArquivo &banco, const QString &login, QDateTime *fim, QString *erro = nullptr);

// Overwrites the bytes of a buffer holding a secret (not optimised away) and empties it.
void ApagaSegredo(QByteArray &segredo);

// A PostgreSQL role's printed name in the archive (nomes_usuarios), set by its administrator:
// `mirelo-cli archive user ROLE --name "Full Name"`. False with the reason in `erro`.
bool DefineNomeImpresso(BancoArquivo &banco, const QString &papel, const QString &nome, QString *erro);
