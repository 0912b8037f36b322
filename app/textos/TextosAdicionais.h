#pragma once

// Texts of the features the original program did not have: groups 17 and up, numbered
// from 1, each written in the five interface languages in UTF-8 (Hungarian keeps ő and ű).
// Texto(g, n) answers them like groups 1-16, in the language AplicaIdioma chose.
//
// A group is one source file in app/textos/grupos/ (its five arrays and one `Monta` line)
// and its name in the list in TextosAdicionais.cpp:
//
//   17 Geral                 program-wide additions (options, language)
//   18 JanelasDocumento      chart, table, information and junction windows
//   19 Aparencia             about box, icons, language menu, dialogs' look
//   20 Armazenamento         automatic storage, many loggers, watching ports
//   21 ArquivoDados          the archive of acquisitions
//   22 Relatorio             the summary report
//   23 Saida                 exports, printing, saving
//   24 Configuracao          configuration dialogs and the monitor
//   25 Perfis                logger families and their models
//   29 Vistas                the report's file name, the zoom range's messages
//   31 Gravacao              safe writes, interrupted stores, stopping a watch, archive time-outs
//   32 Portas                serial ports: captions, states, why a port does not open
//   33 Alertas               ports coming and going, alerts of the watching
//   34 Estudo                mapping studies: the study, its file, figures, report and window
//   35 Registro              the archive's kept bytes and versions, copies opened from it
//   37 Contagens             singular forms of the texts with a count (Plural.h), storage captions
//   38 Edicao                editing a document: undo and redo
//   40 Auditoria             the audit trail: its verification, records not written, a reason missing
//   41 Assinaturas           electronic signatures: meanings, validity, refusals
//   42 JanelaTrilha          the audit trail window, its exports, the reason a change asks for
//   43 ExibicaoAssinaturas   signatures where the record is shown: report, information, archive, the dialog
//   44 Diario                the journal of trail records waiting for the archive
//
// A number may stay unused. A new text is reached by name: after adding it, run
// `python3 tools/textos/nomeia_textos.py`, which gives it a name in NomesTextos.h
// (T<group>::<Name>, from its first Portuguese words; `--renomeia <group> <old> <new>` when
// it reads badly) and rewrites any Texto(<group>, <number>) written with two numbers to that name.

namespace TextosAdicionais {

constexpr int Idiomas = 5; // 0 Portuguese, 1 English, 2 Hungarian, 3 French, 4 Spanish
constexpr int PrimeiroGrupo = 17;

struct Grupo {
    int numero;
    int quantidade;
    const char *const *textos[Idiomas]; // UTF-8; an empty text falls back to English, then Portuguese
};

template <int G, int N>
constexpr Grupo Monta(const char *const (&pt)[N], const char *const (&en)[N], const char *const (&hu)[N],
                      const char *const (&fr)[N], const char *const (&es)[N])
{
    static_assert(G >= PrimeiroGrupo, "groups 1-16 are the original program's");
    return {G, N, {pt, en, hu, fr, es}};
}

// The group with that number, or nullptr.
const Grupo *Procura(int grupo);

// Highest group number defined.
int UltimoGrupo();

// The language the added groups answer in (anything outside 0-4 is English).
void DefineIdioma(int idioma);
int Idioma();

} // namespace TextosAdicionais
