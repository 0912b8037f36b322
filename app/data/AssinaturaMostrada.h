#pragma once
// An electronic signature as the record shows it (the report, the information page, the archive
// window): plain texts, worked out once where the signatures are read, so every place says the
// same about it.

#include <QString>

#include <vector>

struct AssinaturaMostrada {
    QString Significado; // "Aprovação", in the interface language
    QString NomeImpresso, Login;
    QString Instante; // in the signer's zone with its offset: "02/01/2027 19:35:00 −03:00"
    QString Motivo;
    bool Valida = true; // bound to the bytes of the file shown
};

// "Maria Souza (maria) · 02/01/2027 19:35:00 −03:00", and "não válida para este arquivo" after a
// signature made on other bytes.
QString TextoAssinatura(const AssinaturaMostrada &a);

// Short, for a list's column: "Aprovação: Maria Souza; Revisão: João Lima" (a signature made on
// other bytes says so). Empty without signatures.
QString ResumoAssinaturas(const std::vector<AssinaturaMostrada> &assinaturas);

// "não válida para este arquivo": a signature made on other bytes than the file's.
QString TextoNaoValidaParaArquivo();

// At least one signature bound to the bytes shown.
bool TemAssinaturaValida(const std::vector<AssinaturaMostrada> &assinaturas);
