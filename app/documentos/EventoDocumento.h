#pragma once

#include <QMetaType>
#include <QString>

class DocumentoColeta;

// One change of a document, as it was done or undone: which document, what changed and the
// value before and after it, in words a person reads (texts in the program's encoding decoded).
struct EventoDocumento {
    enum class Tipo { Marca, Comentario, Formula };
    DocumentoColeta *Documento = nullptr;
    Tipo OQue = Tipo::Marca;
    int Leitura = -1; // a mark's reading (index), −1 otherwise
    int Canal = 0;    // a mark's channel (1 or 2), 0 otherwise
    QString Anterior, Novo;
    bool Desfeito = false; // published by an undo
};

Q_DECLARE_METATYPE(EventoDocumento)
