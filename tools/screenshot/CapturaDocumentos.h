#pragma once
#include <QString>

// Grabs the document windows into `pasta` (see CapturaDocumentos.cpp); 0 when every picture was
// written.
int CapturaDocumentos(const QString &pasta);

// A week of readings with a hole, three long-named files joined, the chart printed to PDF and the
// window arrangement (CapturaSemana.cpp).
int CapturaSemana(const QString &pasta);

// A text mark added, undone and redone from the Edit menu, and the question closing asks
// (CapturaDesfazer.cpp).
int CapturaDesfazer(const QString &pasta);

// The audit trail window and the reason a save asks for (CapturaTrilha.cpp).
int CapturaTrilha(const QString &pasta);

// The signature dialog, the report's signatures, the information page and the archive window
// with their signatures (CapturaAssinaturas.cpp).
int CapturaAssinaturas(const QString &pasta);
