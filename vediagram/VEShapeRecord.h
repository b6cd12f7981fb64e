#pragma once
// VEShapeRecord.h: the version word that opens each library shape class's own record in an archive.

#include "platform/Archive.h"
#include "platform/Types.h"

/// Writes the version word of a class's own record.
inline void VEStoreRecordVersion(CArchive& ar, WORD nVersion)
{
  ar << nVersion;
}

/// Reads the version word of a class's own record: 0 is refused as corrupt (badFormat), a
/// version above nCurrent as written by a newer build (newerVersion). Returns the version.
inline WORD VELoadRecordVersion(CArchive& ar, WORD nCurrent, const char* pszClassName)
{
  WORD nVersion = 0;
  ar >> nVersion;
  if (nVersion == 0)
    ar.ThrowException(CArchiveException::badFormat, pszClassName);
  if (nVersion > nCurrent)
    ar.ThrowException(CArchiveException::newerVersion, pszClassName);
  return nVersion;
}
