#pragma once
// VEShapeRecord.h: the version that opens each library record in an archive (a shape class's
// own part, the model, the page, toolbox items).

#include "platform/Archive.h"
#include "platform/Types.h"

/// Writes the version word of a class's own record.
inline void VEStoreRecordVersion(CArchive& ar, WORD nVersion)
{
  ar << nVersion;
}

/// Reads a version of type T: below 1 is refused as corrupt (badFormat), above nCurrent as
/// written by a newer build (newerVersion); pszWhat names the record in the exception.
template <class T>
T VELoadVersion(CArchive& ar, T nCurrent, const char* pszWhat)
{
  T nVersion = 0;
  ar >> nVersion;
  if (nVersion < 1)
    ar.ThrowException(CArchiveException::badFormat, pszWhat);
  if (nVersion > nCurrent)
    ar.ThrowException(CArchiveException::newerVersion, pszWhat);
  return nVersion;
}

/// Reads the version word of a class's own record (see VELoadVersion). Returns the version.
inline WORD VELoadRecordVersion(CArchive& ar, WORD nCurrent, const char* pszClassName)
{
  return VELoadVersion<WORD>(ar, nCurrent, pszClassName);
}
