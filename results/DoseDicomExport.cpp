/*
 * Turns a scored dose map into a DICOM RT Dose file. The doses are binned into a regular 16-bit
 * image with one scaling factor, a dataset is filled from that image, the file is encoded in
 * memory, and those bytes are decoded again and compared with the image. Only bytes that pass the
 * comparison go to the atomic writer, so a failure in an earlier stage never touches the target
 * path. Each failure ends the export and leaves a text in the optional reason string.
 */
#include "DoseDicomExport.h"

#include "AppInfo.h"
#include "AtomicFileWriter.h"
#include "RunConfiguration.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <dcmtk/dcmdata/dcistrmb.h>
#include <dcmtk/dcmdata/dcostrmb.h>
#include <dcmtk/dcmdata/dcuid.h>

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <limits>
#include <locale>
#include <sstream>

namespace {

constexpr const char* rtDoseStorage = "1.2.840.10008.5.1.4.1.1.481.2";
// Rows and Columns are unsigned 16-bit; the pixel data's length is a 32-bit
// count of bytes that must stay even and below the undefined length.
constexpr long long maxInPlaneCount = 65535;
constexpr long long maxPixelBytes = 0xFFFFFFFEll;

std::ostringstream numberStream()
{
  std::ostringstream out;
  // Whatever locale the application runs in, DICOM decimals use a point.
  out.imbue(std::locale::classic());
  return out;
}

// Fixed notation keeps small and large lengths free of exponents: 2.5 becomes "2.500000".
std::string fixed6(double value)
{
  std::ostringstream out = numberStream();
  out << std::fixed << std::setprecision(6) << value;
  return out.str();
}

// Default stream format, at most six significant digits without trailing zeros: -49.5 stays
// "-49.5".
std::string shortest(double value)
{
  std::ostringstream out = numberStream();
  out << value;
  return out.str();
}

// Ten decimals fill a DICOM decimal string exactly: 1/65535 gives "1.5259021897e-05", which is the
// permitted 16 characters. This holds for a positive value with a two-digit exponent.
std::string scalingText(double scaling)
{
  std::ostringstream out = numberStream();
  out << std::scientific << std::setprecision(10) << scaling;
  return out.str();
}

// The value as written to the file, so that pixels are rounded against the
// scaling a reader will multiply them by.
double writtenScaling(double scaling)
{
  // Reads back the very text that fillDataset stores, in the same point-decimal locale.
  std::istringstream in(scalingText(scaling));
  in.imbue(std::locale::classic());
  double value = scaling;
  in >> value;
  return value;
}

// A Study ID (at most 16 characters) that names the dose itself: exporting
// the same run again gives the same identifier, another run another one.
std::string doseStudyId(const DicomDoseImage& image)
{
  // 64-bit FNV-1a: each byte is xored in, then the hash is multiplied by the prime. Changing the
  // constants or the order of the mix calls changes the identifier of every dose.
  std::uint64_t hash = 14695981039346656037ull;
  const auto mix = [&hash](const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      hash ^= bytes[i];
      hash *= 1099511628211ull;
    }
  };
  const int counts[3] = {image.nx, image.ny, image.nz};
  const double geometry[6] = {image.voxelSize.x(),   image.voxelSize.y(),   image.voxelSize.z(),
                              image.firstCentre.x(), image.firstCentre.y(), image.firstCentre.z()};
  // The counts go in as well as the pixels, so that a 2 x 3 and a 3 x 2 grid with equal pixel data
  // feed different bytes to the hash.
  mix(counts, sizeof counts);
  mix(geometry, sizeof geometry);
  mix(image.pixels.data(), image.pixels.size() * sizeof(std::uint16_t));
  mix(&image.scaling, sizeof image.scaling);
  char text[17];
  // Dropping the low four bits leaves 60, which print as 15 hexadecimal digits; with the leading D
  // that makes 16 characters, and the terminator fills the buffer.
  std::snprintf(text, sizeof text, "D%015llx", static_cast<unsigned long long>(hash >> 4));
  return text;
}

bool isAscii(const std::string& text)
{
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Callers may pass null when they do not want the text.
void setReason(std::string* reason, const std::string& text)
{
  if (reason)
    *reason = text;
}

// A fresh identifier on each call, so two exports of one run share their Study ID but not their
// UIDs. The buffer is larger than the 64 characters a UID may have.
std::string newUid()
{
  char uid[100];
  dcmGenerateUniqueIdentifier(uid, SITE_INSTANCE_UID_ROOT);
  return uid;
}

// Collects insertion errors so that fillDataset can list its elements without testing each one. It
// keeps a reference to the dataset, which must outlive it.
class ElementWriter
{
public:
  explicit ElementWriter(DcmDataset& dataset)
    : m_dataset(dataset)
  {
  }

  void text(const DcmTagKey& tag, const std::string& value)
  {
    check(tag, m_dataset.putAndInsertString(tag, value.c_str()));
  }
  void number(const DcmTagKey& tag, Uint16 value) { check(tag, m_dataset.putAndInsertUint16(tag, value)); }
  void tagValue(const DcmTagKey& tag, const DcmTagKey& value)
  {
    check(tag, m_dataset.putAndInsertTagKey(tag, value));
  }
  void words(const DcmTagKey& tag, const std::vector<std::uint16_t>& values)
  {
    check(tag, m_dataset.putAndInsertUint16Array(tag, values.data(), static_cast<unsigned long>(values.size())));
  }

  bool good() const { return m_failure.empty(); }
  const std::string& failure() const { return m_failure; }

private:
  // The first failure is kept and later ones are ignored; insertions after a failure are still
  // attempted, so good() has to be asked before the dataset is used.
  void check(const DcmTagKey& tag, const OFCondition& condition)
  {
    if (condition.good() || !m_failure.empty())
      return;
    m_failure = "Cannot insert element " + std::string(tag.toString().c_str()) + ": " + condition.text();
  }

  DcmDataset& m_dataset;
  std::string m_failure;
};

// Expects an image that makeDicomDoseImage accepted: the 16-bit casts of the row and column counts
// rely on its limit of 65535. On failure the dataset may be partly filled.
bool fillDataset(DcmDataset& dataset, const DicomDoseImage& image, std::string* reason)
{
  const std::string studyUid = newUid();
  const std::string seriesUid = newUid();
  const std::string instanceUid = newUid();
  const std::string frameUid = newUid();
  // Without a configured company the program itself is the maker of the file.
  const QString company = AppInfo::companyName();
  const std::string manufacturer = (company.isEmpty() ? AppInfo::productName : company).toStdString();
  const std::string model = AppInfo::productName.toStdString();
  const std::string software = AppInfo::version.toStdString();
  const QDateTime now = QDateTime::currentDateTime();
  const long long seconds = now.toSecsSinceEpoch();
  const std::string studyDate = now.toString(QStringLiteral("yyyyMMdd")).toStdString();
  const std::string studyTime = now.toString(QStringLiteral("HHmmss")).toStdString();

  // Backslash separates the values of a DICOM element. Three slices of 2.5 mm give
  // "0.000000\2.500000\5.000000", offsets counted from the first frame, whose place is the image
  // position.
  std::string offsets;
  for (int k = 0; k < image.nz; ++k) {
    if (k > 0)
      offsets += '\\';
    offsets += fixed6(static_cast<double>(k) * image.voxelSize.z());
  }
  const G4ThreeVector& f = image.firstCentre;

  ElementWriter put(dataset);
  // The standard strings are UTF-8, which ISO_IR 192 declares; plain ASCII needs no declaration
  // because it is DICOM's default character set.
  if (!isAscii(manufacturer) || !isAscii(model) || !isAscii(software))
    put.text(DCM_SpecificCharacterSet, "ISO_IR 192");
  put.text(DCM_SOPClassUID, rtDoseStorage);
  put.text(DCM_SOPInstanceUID, instanceUid);
  put.text(DCM_StudyDate, studyDate);
  put.text(DCM_StudyTime, studyTime);
  put.text(DCM_AccessionNumber, "");
  put.text(DCM_Modality, "RTDOSE");
  put.text(DCM_Manufacturer, manufacturer);
  put.text(DCM_ReferringPhysicianName, "");
  put.text(DCM_SeriesDescription, "GEANT4 Monte Carlo Dose");
  put.text(DCM_OperatorsName, "");
  put.text(DCM_ManufacturerModelName, model);
  put.text(DCM_PatientName, "GEANT4^Simulation^Phantom");
  put.text(DCM_PatientID, "SIM-" + std::to_string(seconds));
  put.text(DCM_PatientBirthDate, "");
  put.text(DCM_PatientSex, "O");
  put.text(DCM_SliceThickness, fixed6(image.voxelSize.z()));
  put.text(DCM_SoftwareVersions, software);
  put.text(DCM_StudyInstanceUID, studyUid);
  put.text(DCM_SeriesInstanceUID, seriesUid);
  put.text(DCM_StudyID, doseStudyId(image));
  put.text(DCM_SeriesNumber, "1");
  put.text(DCM_InstanceNumber, "1");
  // DICOM places an image by the centre of its first pixel, so this is the first voxel's centre
  // and not the corner of the grid.
  put.text(DCM_ImagePositionPatient, shortest(f.x()) + "\\" + shortest(f.y()) + "\\" + shortest(f.z()));
  // Columns advance along +x and rows along +y, matching the cell order in which
  // makeDicomDoseImage stores the pixels.
  put.text(DCM_ImageOrientationPatient, "1\\0\\0\\0\\1\\0");
  put.text(DCM_FrameOfReferenceUID, frameUid);
  put.text(DCM_PositionReferenceIndicator, "");
  put.number(DCM_SamplesPerPixel, 1);
  put.text(DCM_PhotometricInterpretation, "MONOCHROME2");
  put.text(DCM_NumberOfFrames, std::to_string(image.nz));
  // Tells a reader that the frames differ by the offsets in the grid frame offset vector.
  put.tagValue(DCM_FrameIncrementPointer, DCM_GridFrameOffsetVector);
  put.number(DCM_Rows, static_cast<Uint16>(image.ny));
  put.number(DCM_Columns, static_cast<Uint16>(image.nx));
  // The spacing between rows comes first, hence y before x; swapping them would distort a grid
  // whose voxels are not square.
  put.text(DCM_PixelSpacing, fixed6(image.voxelSize.y()) + "\\" + fixed6(image.voxelSize.x()));
  put.number(DCM_BitsAllocated, 16);
  put.number(DCM_BitsStored, 16);
  put.number(DCM_HighBit, 15);
  // Zero means unsigned, which the full range up to 65535 needs; as signed values, pixels above
  // 32767 would read as negative.
  put.number(DCM_PixelRepresentation, 0);
  // An identity rescale, so that the dose is the pixel value times the dose grid scaling and
  // nothing else.
  put.text(DCM_RescaleIntercept, "0");
  put.text(DCM_RescaleSlope, "1");
  put.text(DCM_RescaleType, "US");
  put.text(DCM_DoseUnits, "GY");
  put.text(DCM_DoseType, "PHYSICAL");
  // The dose of the whole simulated irradiation. Every defined summation type
  // asks for a reference to a plan or treatment record; a simulation has
  // neither, and a reference to an invented plan would send a reader looking
  // for an object that does not exist, so the sequence is left out.
  put.text(DCM_DoseSummationType, "PLAN");
  put.text(DCM_GridFrameOffsetVector, offsets);
  // Must be formatted by the function that writtenScaling parses, or the pixels would be rounded
  // against another factor than the one stored.
  put.text(DCM_DoseGridScaling, scalingText(image.scaling));
  put.words(DCM_PixelData, image.pixels);
  if (!put.good()) {
    setReason(reason, put.failure());
    return false;
  }
  return true;
}

} // namespace

// Checks the grid, sums the doses into its cells and scales them to 16 bits. The image is first
// written after the last check, so a refused grid leaves it unchanged.
bool makeDicomDoseImage(const DoseMap& map, DicomDoseImage& image, std::string* reason)
{
  // The grid the dose was scored on, whatever the configuration says now.
  const DoseGridGeometry grid = map.grid();
  // Negative counts become zero, so that the test below refuses them together with empty axes.
  const long long nx = std::max(grid.nx, 0);
  const long long ny = std::max(grid.ny, 0);
  const long long nz = std::max(grid.nz, 0);
  if (nx == 0 || ny == 0 || nz == 0) {
    setReason(reason, "The dose grid has no voxels along one of its axes.");
    return false;
  }
  if (nx > maxInPlaneCount || ny > maxInPlaneCount) {
    setReason(reason, "The dose grid has more than 65535 voxels along x or y, more than a DICOM image can hold.");
    return false;
  }
  // Two bytes per pixel: 2048 x 2048 x 511 voxels fit, while 512 slices need 4294967296 bytes, two
  // above the limit.
  if (nz > std::numeric_limits<int>::max() || nx * ny * nz * 2 > maxPixelBytes) {
    setReason(reason, "The dose grid has too many voxels for one DICOM image.");
    return false;
  }
  const G4ThreeVector d = grid.voxelSize;
  // The negated comparison also refuses NaN, which compares false with everything; the finite
  // tests refuse infinity.
  if (!(d.x() > 0.0 && d.y() > 0.0 && d.z() > 0.0) || !std::isfinite(d.x()) || !std::isfinite(d.y())
      || !std::isfinite(d.z())) {
    setReason(reason, "The dose grid's voxel size must be positive.");
    return false;
  }
  image.nx = static_cast<int>(nx);
  image.ny = static_cast<int>(ny);
  image.nz = static_cast<int>(nz);
  image.voxelSize = d;
  image.firstCentre = grid.first;
  // The lower corner lies half a voxel before the first centre. A voxel centre then falls in the
  // middle of its cell, where small rounding errors cannot move it to a neighbour: with first
  // centre -49.5 and size 1, a centre at -47.5 gives 2.5 and index 2.
  const G4ThreeVector lower = image.firstCentre - d / 2.0;
  const std::size_t count = static_cast<std::size_t>(nx * ny * nz);
  // Cells without an entry stay at zero dose, and nothing remains from an earlier use of the
  // image.
  image.doses.assign(count, 0.0f);
  for (const auto& [centre, dose] : map.entries()) {
    const double fx = std::floor((centre.x() - lower.x()) / d.x());
    const double fy = std::floor((centre.y() - lower.y()) / d.y());
    const double fz = std::floor((centre.z() - lower.z()) / d.z());
    // Written so that a NaN falls outside too.
    if (!(fx >= 0.0 && fx < nx && fy >= 0.0 && fy < ny && fz >= 0.0 && fz < nz))
      continue;
    // x runs fastest, then y, then z, as DICOM orders columns, rows and frames. With nx = 4 and ny
    // = 3, cell (1, 2, 1) has index 1 + 4 * (2 + 3 * 1) = 21.
    const std::size_t cell = static_cast<std::size_t>(fx) + nx * (static_cast<std::size_t>(fy) + ny * static_cast<std::size_t>(fz));
    // Entries that fall in the same cell add up.
    image.doses[cell] += dose;
  }
  const double largest = *std::max_element(image.doses.begin(), image.doses.end());
  // The largest cell is mapped to 65535 to use the whole pixel range: for a largest dose of 2 the
  // scaling is about 3.05e-5, and a dose of 1 becomes 32768. A grid without positive dose takes
  // 1.0, which avoids a division by zero below.
  image.scaling = largest > 0.0 && std::isfinite(largest) ? writtenScaling(largest / 65535.0) : 1.0;
  image.pixels.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    // The decimal scaling can put the largest cell a hair beside 65535.
    const double units = std::clamp(std::round(image.doses[i] / image.scaling), 0.0, 65535.0);
    image.pixels[i] = static_cast<std::uint16_t>(units);
  }
  return true;
}

namespace {

// The whole file in memory, as saveFile would write it, so that it can be
// checked before it goes to disk through the atomic writer.
OFCondition encodeDicomFile(DcmFileFormat& file, QByteArray& bytes)
{
  // A working buffer of 1 MiB, emptied on each pass of the loop; the file itself may be far
  // larger.
  std::vector<char> chunk(1 << 20);
  DcmOutputBufferStream out(chunk.data(), static_cast<offile_off_t>(chunk.size()));
  // Resets the write state, which then carries over from one write call to the next so that each
  // resumes where the last one stopped.
  file.transferInit();
  OFCondition status;
  do {
    // The meta header is created anew, and the chosen transfer syntax is explicit little endian.
    status = file.write(out, EXS_LittleEndianExplicit, EET_UndefinedLength, nullptr, EGL_recalcGL, EPD_noChange, 0,
                        0, 0, EWM_createNewMeta);
    void* data = nullptr;
    offile_off_t length = 0;
    // Hands over what the last write put in the buffer and frees the space. The bytes must be
    // copied before the next write reuses it, and this also runs after the final pass to collect
    // the remainder.
    out.flushBuffer(data, length);
    bytes.append(static_cast<const char*>(data), static_cast<int>(length));
  } while (status == EC_StreamNotifyClient);
  file.transferEnd();
  return status;
}

} // namespace

// Decodes the encoded bytes and compares size, scaling and pixels with the image they came from.
// Other elements, such as positions and UIDs, are not compared.
bool verifyDicomRoundTrip(const QByteArray& bytes, const DicomDoseImage& expected, std::string* reason)
{
  DcmInputBufferStream in;
  in.setBuffer(bytes.constData(), static_cast<offile_off_t>(bytes.size()));
  // Marks the end of the input, so that the parser does not expect further data to arrive.
  in.setEos();
  DcmFileFormat file;
  file.transferInit();
  const OFCondition loaded = file.read(in);
  file.transferEnd();
  if (loaded.bad()) {
    std::cerr << "Round-trip: Failed to read the encoded file back" << std::endl;
    setReason(reason, std::string("The written file cannot be read back: ") + loaded.text());
    return false;
  }
  DcmDataset* dataset = file.getDataset();
  Uint16 rows = 0;
  Uint16 columns = 0;
  OFString frames;
  Float64 scaling = 0.0;
  // Will point into memory owned by the dataset, so it is valid only as long as the file object
  // above.
  const Uint16* pixels = nullptr;
  unsigned long pixelCount = 0;
  const bool found = dataset->findAndGetUint16(DCM_Rows, rows).good()
                     && dataset->findAndGetUint16(DCM_Columns, columns).good()
                     && dataset->findAndGetOFString(DCM_NumberOfFrames, frames).good()
                     && dataset->findAndGetFloat64(DCM_DoseGridScaling, scaling).good()
                     && dataset->findAndGetUint16Array(DCM_PixelData, pixels, &pixelCount).good();
  if (!found) {
    setReason(reason, "The written file lacks an element of the dose image.");
    return false;
  }
  // Only the first difference is reported. The scaling tolerance is relative because the factors
  // are small: for 3e-5 it allows 3e-14. The pixel counts are compared before the values, which
  // keeps std::equal from reading past the decoded array.
  std::string mismatch;
  if (rows != expected.ny || columns != expected.nx || frames != std::to_string(expected.nz).c_str())
    mismatch = "its dimensions";
  else if (std::abs(scaling - expected.scaling) > 1e-9 * std::abs(expected.scaling))
    mismatch = "its dose grid scaling";
  else if (pixelCount != expected.pixels.size() || !std::equal(expected.pixels.begin(), expected.pixels.end(), pixels))
    mismatch = "its pixel values";
  if (!mismatch.empty()) {
    setReason(reason, "The written file differs from the dose grid in " + mismatch + ".");
    return false;
  }
  return true;
}

// Runs the stages in order and returns true only after the file is saved. Failures also go to the
// error stream, whether or not the caller asked for a reason.
bool exportDoseToDicom(const DoseMap& map, const std::string& path, std::string* reason)
{
  if (map.isEmpty()) {
    std::cerr << "Error: Dose map is empty. Cannot export DICOM." << std::endl;
    setReason(reason, "There is no dose to export.");
    return false;
  }
  DicomDoseImage image;
  // Takes the text of each stage locally, because reason may be null and the error stream needs
  // the text too.
  std::string why;
  if (!makeDicomDoseImage(map, image, &why)) {
    std::cerr << "Error: " << why << " Cannot export DICOM." << std::endl;
    setReason(reason, why);
    return false;
  }
  DcmFileFormat file;
  if (!fillDataset(*file.getDataset(), image, &why)) {
    std::cerr << "\u274C Failed to write DICOM: " << why << std::endl;
    setReason(reason, why);
    return false;
  }

  QByteArray bytes;
  const OFCondition encoded = encodeDicomFile(file, bytes);
  if (encoded.bad()) {
    why = encoded.text();
    std::cerr << "\u274C Failed to write DICOM: " << why << std::endl;
    setReason(reason, "The DICOM file could not be written: " + why);
    return false;
  }
  // Has to come before the save: once the writer has run, a bad encoding could already have
  // replaced an existing file.
  if (!verifyDicomRoundTrip(bytes, image, &why)) {
    std::cerr << "\u274C Failed to write DICOM: " << why << std::endl;
    setReason(reason, why);
    return false;
  }
  QString failure;
  if (!AtomicFileWriter::save(QString::fromStdString(path), bytes, &failure)) {
    why = "The DICOM file could not be written: " + failure.toStdString();
    std::cerr << "\u274C Failed to write DICOM: " << why << std::endl;
    setReason(reason, why);
    return false;
  }
  std::cout << "\u2705 DICOM RT Dose exported successfully: " << path << std::endl;
  return true;
}
