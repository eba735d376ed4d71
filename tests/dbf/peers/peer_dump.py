"""Prints the records of a dBASE table as read by an independent reader, one line per
record: deleted flag, then the values, tab-separated. Numbers with their stored decimals,
dates as YYYYMMDD, logicals T/F/?, memo texts with newlines as \\n.

usage: peer_dump.py dbfread|dbf TABLE
"""
import datetime
import sys


def text(value, decimals=None):
    if value is None:
        return ""
    if isinstance(value, bool):
        return "T" if value else "F"
    if isinstance(value, (datetime.date, datetime.datetime)):
        return value.strftime("%Y%m%d")
    if isinstance(value, float) or (decimals and isinstance(value, int)):
        return "%.*f" % (decimals or 0, value)
    if isinstance(value, bytes):
        value = value.decode("cp850")
    # Zero padding after a memo entry is not part of the text (dbfread hands the padding
    # of dBASE IV entries over with the text).
    return str(value).rstrip(" \0").replace("\\", "\\\\").replace("\n", "\\n").replace("\r", "\\r")


def with_dbfread(path):
    import dbfread
    table = dbfread.DBF(path, encoding="cp850", char_decode_errors="strict", load=True)
    decimals = [f.decimal_count if f.type in "NF" else None for f in table.fields]
    rows = []
    for deleted, records in (("", table.records), ("*", table.deleted)):
        for record in records:
            rows.append([deleted] + [text(v, d) for v, d in zip(record.values(), decimals)])
    return rows


def with_dbf(path):
    import dbf
    table = dbf.Table(path, codepage="cp850")
    table.open(dbf.READ_ONLY)
    decimals = []
    for name in table.field_names:
        info = table.field_info(name)
        decimals.append(info.decimal if chr(info.field_type) in "NF" else None)
    rows = []
    for record in table:
        values = []
        for value, d in zip(record, decimals):
            if value is not None and type(value).__name__ in ("Logical",):
                value = None if value is dbf.Unknown else bool(value)
            if value is not None and type(value).__name__ == "Date":
                value = value._date if value else None
            values.append(text(value, d))
        rows.append(["*" if dbf.is_deleted(record) else ""] + values)
    table.close()
    rows.sort(key=lambda r: r[0])
    return rows


def main():
    reader, path = sys.argv[1], sys.argv[2]
    rows = with_dbfread(path) if reader == "dbfread" else with_dbf(path)
    out = "".join("\t".join(row) + "\n" for row in rows)
    sys.stdout.buffer.write(out.encode("utf-8"))


main()
