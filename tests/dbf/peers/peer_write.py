"""Writes the peer test table with python3-dbf (dBASE III 'db3' or FoxPro 'fp'),
with memo texts, umlauts and one deleted record.

usage: peer_write.py db3|fp TABLE
"""
import datetime
import sys

import dbf

kind, path = sys.argv[1], sys.argv[2]
table = dbf.Table(path, "NAME C(20); QTY N(6,0); PRICE N(9,2); OK L; DAY D; NOTE M",
                  dbf_type=kind, codepage="cp850")
table.open(dbf.READ_WRITE)
table.append(("Müller Straße", 42, 12.5, True, datetime.date(2024, 2, 29), "Grüße\nzweite Zeile"))
table.append(("Zoë", -7, -3.25, False, None, ""))
table.append(("gelöscht", 1, 1.0, True, datetime.date(2000, 12, 31), "weg"))
dbf.delete(table[2])
table.close()
