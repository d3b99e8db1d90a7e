#!/usr/bin/python3
"""tarvel.exe read as the loader reads it, without starting it (Debian's python3-pefile).
   exe_check.py imports TARVEL.EXE MACHINE NEWER_LIST   a program for MACHINE (amd64, i386) of a subsystem
                                                        version that 7 loads, importing nothing that
                                                        Windows 7 SP1 lacks
   exe_check.py icons TARVEL.EXE SIZE...        the icon group holds an image of each size
"""
import fnmatch
import sys

import pefile

WINDOWS_7 = (6, 1)


def read_list(path):
    dlls, functions = [], set()
    with open(path, encoding="utf-8") as listed:
        for line in listed:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            if line.lower().endswith(".dll"):
                dlls.append(line.lower())
            else:
                functions.add(line)
    return dlls, functions


def check_imports(exe, machine, newer_list):
    dlls, functions = read_list(newer_list)
    pe = pefile.PE(exe, fast_load=True)
    pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_IMPORT"],
                                           pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT"]])
    faults = []
    if pe.FILE_HEADER.Machine != pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_" + machine.upper()]:
        faults.append(f"not a program for {machine}: machine {pe.FILE_HEADER.Machine:#x}")
    subsystem = (pe.OPTIONAL_HEADER.MajorSubsystemVersion, pe.OPTIONAL_HEADER.MinorSubsystemVersion)
    if subsystem > WINDOWS_7:
        faults.append("subsystem version %d.%d, which Windows 7 (6.1) refuses to load" % subsystem)
    entries = getattr(pe, "DIRECTORY_ENTRY_IMPORT", []) + getattr(pe, "DIRECTORY_ENTRY_DELAY_IMPORT", [])
    if not entries:
        faults.append("no import table")
    count = 0
    for entry in entries:
        dll = entry.dll.decode("ascii").lower()
        if any(fnmatch.fnmatch(dll, pattern) for pattern in dlls):
            faults.append(f"imports {dll}, which Windows 7 lacks")
        for function in entry.imports:
            count += 1
            name = function.name.decode("ascii") if function.name else None
            if name in functions:
                faults.append(f"imports {name} from {dll}, which Windows 7 lacks")
    for fault in faults:
        print("FAIL:", fault)
    if not faults:
        print(f"{exe}: {machine}, {count} imports from {len(entries)} DLLs, all in Windows 7; subsystem %d.%d" % subsystem)
    return not faults


def check_icons(exe, sizes):
    pe = pefile.PE(exe)
    found = set()
    groups = 0
    resources = pe.DIRECTORY_ENTRY_RESOURCE.entries if hasattr(pe, "DIRECTORY_ENTRY_RESOURCE") else []
    for kind in resources:
        if kind.id != pefile.RESOURCE_TYPE["RT_GROUP_ICON"]:
            continue
        for name in kind.directory.entries:
            for language in name.directory.entries:
                groups += 1
                data = pe.get_data(language.data.struct.OffsetToData, language.data.struct.Size)
                count = int.from_bytes(data[4:6], "little")
                for index in range(count):
                    entry = data[6 + 14 * index:6 + 14 * (index + 1)]
                    width = entry[0] or 256
                    height = entry[1] or 256
                    found.add((width, height))
    missing = [size for size in sizes if (size, size) not in found]
    if groups == 0:
        print("FAIL: no icon group")
        return False
    if missing:
        print(f"FAIL: no icon of {missing} px; the group has {sorted(found)}")
        return False
    print(f"{exe}: icons of {sorted(width for width, _ in found)} px")
    return True


def main(argv):
    if len(argv) == 5 and argv[1] == "imports" and argv[3] in ("amd64", "i386"):
        return 0 if check_imports(argv[2], argv[3], argv[4]) else 1
    if len(argv) >= 4 and argv[1] == "icons":
        return 0 if check_icons(argv[2], [int(size) for size in argv[3:]]) else 1
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
