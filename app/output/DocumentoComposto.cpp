/*
 * Lays out a compound document in memory: a header, the padded stream, one directory sector, the
 * FAT and, for large streams, the DIFAT. Sector counts are settled first, because every position
 * written later in the header, the FAT and the directory is derived from them. The pieces are then
 * appended in exactly that order, which must match the sector numbers computed before.
 */
#include "app/output/DocumentoComposto.h"

#include <cstdint>
#include <vector>

namespace {

constexpr uint32_t kSetor = 512;
constexpr uint32_t kPorSetor = kSetor / 4; // FAT entries in a sector
constexpr uint32_t kDifatNoCabecalho = 109;
constexpr uint32_t kLivre = 0xFFFFFFFF;
constexpr uint32_t kFimCadeia = 0xFFFFFFFE;
constexpr uint32_t kSetorFat = 0xFFFFFFFD;
constexpr uint32_t kSetorDifat = 0xFFFFFFFC;
constexpr uint32_t kMinimoFluxo = 4096; // smaller streams would belong in the mini stream

// Writes low byte first, whatever the machine's own order. The string must already reach past pos,
// since indexing does not grow it.
void Poe16(std::string &b, size_t pos, uint16_t v)
{
    b[pos] = char(v & 0xFF);
    b[pos + 1] = char(v >> 8);
}

void Poe32(std::string &b, size_t pos, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[pos + size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

uint32_t Setores(uint64_t bytes)
{
    // Rounds up to whole sectors: 4097 bytes need 9.
    return uint32_t((bytes + kSetor - 1) / kSetor);
}

// One 128-byte directory entry.
std::string Entrada(const std::string &nome, uint8_t tipo, uint32_t filho, uint32_t inicio, uint32_t tamanho)
{
    std::string e(128, '\0');
    // Each byte becomes one 16-bit character, which is right for ASCII names only. The limit of 31
    // leaves the last of the 32 places for the terminating zero.
    for (size_t i = 0; i < nome.size() && i < 31; ++i)
        Poe16(e, i * 2, uint8_t(nome[i]));
    // The length is in bytes and counts the terminator: "Root Entry" has 10 characters and gives
    // 22.
    Poe16(e, 64, uint16_t((std::min<size_t>(nome.size(), 31) + 1) * 2));
    e[66] = char(tipo);
    e[67] = 1;            // black
    Poe32(e, 68, kLivre); // left sibling
    Poe32(e, 72, kLivre); // right sibling
    Poe32(e, 76, filho);
    Poe32(e, 116, inicio);
    Poe32(e, 120, tamanho);
    return e;
}

} // namespace

std::string DocumentoComposto(const std::string &nome, std::string fluxo)
{
    // Readers look for streams below the cutoff in the mini stream, which this container does not
    // have, so short ones are padded up to it.
    if (fluxo.size() < kMinimoFluxo)
        fluxo.resize(kMinimoFluxo, '\0');
    const uint32_t setoresFluxo = Setores(fluxo.size());
    fluxo.resize(size_t(setoresFluxo) * kSetor, '\0');

    // Sectors: the stream, one directory sector, then the FAT and DIFAT sectors, which must
    // also be counted in the FAT.
    uint32_t setoresFat = 1, setoresDifat = 0;
    // The FAT also describes its own sectors, so its size is found by repetition until nothing
    // changes. A stream of 128 sectors starts with a total of 130, which needs 2 FAT sectors; the
    // next total, 131, still needs 2, and the loop ends.
    for (;;) {
        const uint32_t total = setoresFluxo + 1 + setoresFat + setoresDifat;
        const uint32_t fat = (total + kPorSetor - 1) / kPorSetor;
        // The header lists the first 109 FAT sectors and each DIFAT sector 127 more, rounded up:
        // 110 FAT sectors need 1 DIFAT sector, 237 need 2.
        const uint32_t difat =
            fat > kDifatNoCabecalho ? (fat - kDifatNoCabecalho + kPorSetor - 2) / (kPorSetor - 1) : 0;
        if (fat == setoresFat && difat == setoresDifat)
            break;
        setoresFat = fat;
        setoresDifat = difat;
    }
    // Sector numbers leave out the header, so sector n starts at byte (n + 1) * 512 and the stream
    // begins at sector 0.
    const uint32_t setorDiretorio = setoresFluxo;
    const uint32_t primeiroFat = setorDiretorio + 1;
    const uint32_t primeiroDifat = primeiroFat + setoresFat;

    std::vector<uint32_t> fat(size_t(setoresFat) * kPorSetor, kLivre);
    // Each entry names the next sector of the stream: with 8 sectors, entry 0 holds 1 and entry 7
    // ends the chain.
    for (uint32_t s = 0; s < setoresFluxo; ++s)
        fat[s] = s + 1 < setoresFluxo ? s + 1 : kFimCadeia;
    fat[setorDiretorio] = kFimCadeia;
    for (uint32_t s = 0; s < setoresFat; ++s)
        fat[primeiroFat + s] = kSetorFat;
    for (uint32_t s = 0; s < setoresDifat; ++s)
        fat[primeiroDifat + s] = kSetorDifat;

    std::string cabecalho(kSetor, '\0');
    const char assinatura[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    cabecalho.replace(0, 8, assinatura, 8);
    Poe16(cabecalho, 24, 0x003E); // minor version
    Poe16(cabecalho, 26, 0x0003); // major version 3: 512-byte sectors
    Poe16(cabecalho, 28, 0xFFFE); // little-endian
    Poe16(cabecalho, 30, 9);      // sector size 2^9
    Poe16(cabecalho, 32, 6);      // mini sector size 2^6
    Poe32(cabecalho, 44, setoresFat);
    Poe32(cabecalho, 48, setorDiretorio);
    Poe32(cabecalho, 56, kMinimoFluxo);
    Poe32(cabecalho, 60, kFimCadeia); // no mini FAT
    Poe32(cabecalho, 64, 0);
    Poe32(cabecalho, 68, setoresDifat ? primeiroDifat : kFimCadeia);
    Poe32(cabecalho, 72, setoresDifat);
    for (uint32_t i = 0; i < kDifatNoCabecalho; ++i)
        Poe32(cabecalho, 76 + 4 * i, i < setoresFat ? primeiroFat + i : kLivre);

    // The root's child is directory entry 1, the stream below. Having no mini stream, the root has
    // an empty chain and size 0.
    std::string diretorio = Entrada("Root Entry", 5, 1, kFimCadeia, 0);
    // The recorded size includes the zero padding, not just the caller's bytes.
    diretorio += Entrada(nome, 2, kLivre, 0, uint32_t(fluxo.size()));
    std::string vazia(128, '\0');
    Poe32(vazia, 68, kLivre);
    Poe32(vazia, 72, kLivre);
    Poe32(vazia, 76, kLivre);
    // Two unused entries fill the sector, which holds four entries of 128 bytes.
    diretorio += vazia + vazia;

    std::string bytes;
    bytes.reserve(size_t(1 + setoresFluxo + 1 + setoresFat + setoresDifat) * kSetor);
    bytes += cabecalho;
    bytes += fluxo;
    bytes += diretorio;
    std::string setor(kSetor, '\0');
    for (uint32_t s = 0; s < setoresFat; ++s) {
        for (uint32_t i = 0; i < kPorSetor; ++i)
            Poe32(setor, 4 * i, fat[size_t(s) * kPorSetor + i]);
        bytes += setor;
    }
    // Each DIFAT sector lists 127 further FAT sectors and links to the next.
    uint32_t proximoFat = kDifatNoCabecalho;
    // The buffer is reused from the FAT loop; all 128 places are rewritten each time, so nothing
    // old remains.
    for (uint32_t s = 0; s < setoresDifat; ++s) {
        for (uint32_t i = 0; i < kPorSetor - 1; ++i, ++proximoFat)
            Poe32(setor, 4 * i, proximoFat < setoresFat ? primeiroFat + proximoFat : kLivre);
        Poe32(setor, 4 * (kPorSetor - 1), s + 1 < setoresDifat ? primeiroDifat + s + 1 : kFimCadeia);
        bytes += setor;
    }
    return bytes;
}
