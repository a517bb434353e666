#!/usr/bin/env python3
"""Writes sql/demo.sql: demo code lists and applications for field inspection
of seed crops, seasons 2006-2014, in the tables of sql/schema.sql.

The output depends only on this script (fixed random seed), so running it
again gives the same file:

    python3 sql/gen_demo.py > sql/demo.sql
"""

import datetime
import random
import sys

SEED = 20140501
YEARS = range(2006, 2015)
ZERO_DATE = datetime.date(1899, 12, 30)  # "not cancelled" as the register writes it

# (code, name, region)
DISTRICTS = [
    ("CZ0201", "Benešov", "Středočeský"),
    ("CZ0204", "Kolín", "Středočeský"),
    ("CZ0205", "Kutná Hora", "Středočeský"),
    ("CZ0206", "Mělník", "Středočeský"),
    ("CZ0207", "Mladá Boleslav", "Středočeský"),
    ("CZ0208", "Nymburk", "Středočeský"),
    ("CZ0314", "Písek", "Jihočeský"),
    ("CZ0316", "Strakonice", "Jihočeský"),
    ("CZ0317", "Tábor", "Jihočeský"),
    ("CZ0313", "Jindřichův Hradec", "Jihočeský"),
    ("CZ0424", "Louny", "Ústecký"),
    ("CZ0531", "Chrudim", "Pardubický"),
    ("CZ0533", "Svitavy", "Pardubický"),
    ("CZ0534", "Ústí nad Orlicí", "Pardubický"),
    ("CZ0631", "Havlíčkův Brod", "Vysočina"),
    ("CZ0632", "Jihlava", "Vysočina"),
    ("CZ0633", "Pelhřimov", "Vysočina"),
    ("CZ0634", "Třebíč", "Vysočina"),
    ("CZ0635", "Žďár nad Sázavou", "Vysočina"),
    ("CZ0641", "Blansko", "Jihomoravský"),
    ("CZ0644", "Břeclav", "Jihomoravský"),
    ("CZ0645", "Hodonín", "Jihomoravský"),
    ("CZ0647", "Znojmo", "Jihomoravský"),
    ("CZ0712", "Olomouc", "Olomoucký"),
    ("CZ0713", "Prostějov", "Olomoucký"),
    ("CZ0714", "Přerov", "Olomoucký"),
    ("CZ0715", "Šumperk", "Olomoucký"),
    ("CZ0721", "Kroměříž", "Zlínský"),
]

# (town, postcode, district code, villages around it)
TOWNS = [
    ("Vlašim", "258 01", "CZ0201", ["Domašín", "Kondrac", "Býkovice"]),
    ("Kolín", "280 02", "CZ0204", ["Ovčáry", "Býchory", "Veltruby"]),
    ("Čáslav", "286 01", "CZ0205", ["Žleby", "Vrdy", "Chotusice", "Bílé Podolí"]),
    ("Kutná Hora", "284 01", "CZ0205", ["Malešov", "Kačina", "Nové Dvory"]),
    ("Mělník", "276 01", "CZ0206", ["Vraňany", "Chloumek", "Liběchov"]),
    ("Mladá Boleslav", "293 01", "CZ0207", ["Kosmonosy", "Bezno", "Dobrovice"]),
    ("Poděbrady", "290 01", "CZ0208", ["Kněžice", "Libice nad Cidlinou", "Opolany"]),
    ("Písek", "397 01", "CZ0314", ["Putim", "Ražice", "Záhoří"]),
    ("Strakonice", "386 01", "CZ0316", ["Katovice", "Radomyšl", "Volenice"]),
    ("Tábor", "390 02", "CZ0317", ["Chýnov", "Planá nad Lužnicí", "Slapy"]),
    ("Třeboň", "379 01", "CZ0313", ["Lomnice nad Lužnicí", "Břilice", "Stará Hlína"]),
    ("Žatec", "438 01", "CZ0424", ["Staňkovice", "Holedeč", "Libočany"]),
    ("Chrudim", "537 01", "CZ0531", ["Slatiňany", "Rabštejnská Lhota", "Tuněchody"]),
    ("Litomyšl", "570 01", "CZ0533", ["Sedliště", "Morašice", "Nedošín"]),
    ("Vysoké Mýto", "566 01", "CZ0534", ["Hrušová", "Zámrsk", "Džbánov"]),
    ("Humpolec", "396 01", "CZ0633", ["Hněvkovice", "Krasoňov", "Světlice"]),
    ("Havlíčkův Brod", "580 01", "CZ0631", ["Květinov", "Michalovice", "Herálec"]),
    ("Jihlava", "586 01", "CZ0632", ["Luka nad Jihlavou", "Dobronín", "Kostelec"]),
    ("Pelhřimov", "393 01", "CZ0633", ["Košetice", "Nový Rychnov", "Žirovnice"]),
    ("Třebíč", "674 01", "CZ0634", ["Okříšky", "Rokytnice nad Rokytnou", "Přibyslavice"]),
    ("Žďár nad Sázavou", "591 01", "CZ0635", ["Velká Losenice", "Nové Veselí", "Bohdalov"]),
    ("Boskovice", "680 01", "CZ0641", ["Knínice", "Lysice", "Černá Hora"]),
    ("Břeclav", "690 02", "CZ0644", ["Lednice", "Valtice", "Podivín"]),
    ("Hodonín", "695 01", "CZ0645", ["Mutěnice", "Dubňany", "Čejč"]),
    ("Znojmo", "669 02", "CZ0647", ["Hrušovany nad Jevišovkou", "Tasovice", "Dyjákovice"]),
    ("Litovel", "784 01", "CZ0712", ["Haňovice", "Červenka", "Měrotín"]),
    ("Prostějov", "796 01", "CZ0713", ["Čehovice", "Dobromilice", "Želeč"]),
    ("Přerov", "750 02", "CZ0714", ["Dub nad Moravou", "Kokory", "Tovačov"]),
    ("Šumperk", "787 01", "CZ0715", ["Bludov", "Postřelmov", "Libina"]),
    ("Kroměříž", "767 01", "CZ0721", ["Hulín", "Chropyně", "Kvasice"]),
]

STREETS = ["Hlavní", "Nádražní", "Školní", "Družstevní", "Zahradní", "Polní", "Husova",
           "Komenského", "Masarykova", "Na Výsluní", "U Rybníka", "Palackého", "Žižkova",
           "Jiráskova", "Tyršova", "Na Návsi", "Sokolská", "Lidická"]

SURNAMES = [("Novák", "Nováková"), ("Dvořák", "Dvořáková"), ("Svoboda", "Svobodová"),
            ("Černý", "Černá"), ("Procházka", "Procházková"), ("Kučera", "Kučerová"),
            ("Veselý", "Veselá"), ("Horák", "Horáková"), ("Němec", "Němcová"),
            ("Pokorný", "Pokorná"), ("Růžička", "Růžičková"), ("Krejčí", "Krejčí"),
            ("Šťastný", "Šťastná"), ("Beneš", "Benešová"), ("Fiala", "Fialová"),
            ("Sedláček", "Sedláčková"), ("Doležal", "Doležalová"), ("Zeman", "Zemanová"),
            ("Kolář", "Kolářová"), ("Navrátil", "Navrátilová"), ("Čermák", "Čermáková"),
            ("Hájek", "Hájková"), ("Král", "Králová"), ("Mareš", "Marešová")]
GIVEN = [("Jiří", "Jana"), ("Jan", "Marie"), ("Petr", "Eva"), ("Josef", "Hana"),
         ("Pavel", "Lenka"), ("Zdeněk", "Věra"), ("Miroslav", "Alena"), ("František", "Zdeňka"),
         ("Václav", "Ludmila"), ("Ladislav", "Jaroslava"), ("Tomáš", "Kateřina"), ("Luboš", "Dagmar")]

# Species: code, name, short name for seed names, sowing rate in kg/ha, categories.
CEREAL = ["SE", "E", "C1", "C2"]
SPECIES = [
    ("PSO", "Pšenice ozimá", "Pšenice oz.", 210, CEREAL,
     ["Bohemia", "Sulamit", "Baletka", "Dagmar", "Ludwig", "Mulan", "Sultan", "Bakfis", "Elly", "Vlasta"]),
    ("PSJ", "Pšenice jarní", "Pšenice jar.", 220, CEREAL, ["Vánek", "Septima", "Astrid", "Granny"]),
    ("JEO", "Ječmen ozimý", "Ječmen oz.", 180, CEREAL, ["Wintmalt", "Lomerit", "Sylvie", "Meridian"]),
    ("JEJ", "Ječmen jarní", "Ječmen jar.", 170, CEREAL,
     ["Bojos", "Sebastian", "Malz", "Kangoo", "Laudis 550", "Xanadu", "Tolar", "Jersey"]),
    ("ZIO", "Žito ozimé", "Žito oz.", 150, CEREAL, ["Dankowskie Diament", "Selgo", "Palazzo"]),
    ("TRI", "Tritikale ozimé", "Tritikale", 200, CEREAL, ["Kitaro", "Agostino", "Sekundo"]),
    ("OVS", "Oves setý", "Oves", 160, CEREAL, ["Raven", "Atego", "Zvolen", "Izák"]),
    ("RPO", "Řepka olejka ozimá", "Řepka oz.", 4, ["SE", "E", "C1"],
     ["Rohan", "Sherpa", "Labrador", "Ladoga", "Viking"]),
    ("HRS", "Hrách setý", "Hrách", 240, ["SE", "E", "C1", "C2"], ["Gotik", "Eso", "Zekon", "Salamanca"]),
    ("KUK", "Kukuřice setá", "Kukuřice", 25, ["SE", "E", "C1"], ["Ronaldinio", "Ambrosini", "Cefran"]),
    ("BRA", "Brambor", "Brambory", 2800, ["SE", "E", "A", "B"],
     ["Adéla", "Agria", "Impala", "Marabel", "Red Anna", "Rosara", "Bellarosa"]),
    ("MAK", "Mák setý", "Mák", 1.5, ["SE", "E", "C1"], ["Opal", "Major", "Gerlach", "Onyx", "Albín"]),
    ("SOJ", "Sója luštinatá", "Sója", 120, ["SE", "E", "C1"], ["Merlin", "Korus", "Bohemians"]),
    ("JET", "Jetel luční", "Jetel luční", 15, ["SE", "E", "C1"], ["Spurt", "Tatra", "Vltavín"]),
    ("LEN", "Len setý", "Len", 110, ["SE", "E", "C1"], ["Jitka", "Venica", "Flanders"]),
]

WORK_ITEMS = ["P01", "P02", "P03", "P05", "P08"]


def sql_text(value):
    if value is None:
        return "NULL"
    if isinstance(value, datetime.date):
        return "'" + value.isoformat() + "'"
    if isinstance(value, float):
        return repr(round(value, 4))
    if isinstance(value, int):
        return str(value)
    return "'" + value.replace("\\", "\\\\").replace("'", "\\'") + "'"


def inserts(table, columns, rows, batch=50):
    out = []
    for start in range(0, len(rows), batch):
        values = ",\n".join("(" + ",".join(sql_text(v) for v in row) + ")"
                            for row in rows[start:start + batch])
        out.append("INSERT INTO %s (%s) VALUES\n%s;\n" % (table, ",".join(columns), values))
    return "".join(out)


def ico_with_check_digit(seven_digits):
    total = sum(int(d) * w for d, w in zip(seven_digits, range(8, 1, -1)))
    check = (11 - total % 11) % 10
    return seven_digits + str(check)


def money(value):
    return round(value, 2)


class Demo:
    def __init__(self):
        self.rng = random.Random(SEED)
        self.partners = []
        self.seeds = []
        self.work_items = []

    def districts(self):
        return [(code, name, region) for code, name, region in DISTRICTS]

    def cadastral_areas(self):
        rows = []
        used = set()
        for town, _, district, villages in TOWNS:
            for place in [town] + villages:
                code = self.rng.randrange(600000, 800000)
                while code in used:
                    code += 1
                used.add(code)
                rows.append((str(code), place, district))
        return rows

    def dealers(self):
        centres = ["Čáslav", "Tábor", "Havlíčkův Brod", "Znojmo", "Litovel", "Chrudim"]
        return [("D%02d" % (i + 1), "Středisko " + town, str(i + 1)) for i, town in enumerate(centres)]

    def species_and_varieties(self):
        species_rows, variety_rows = [], []
        for s, (code, name, _, _, _, varieties) in enumerate(SPECIES):
            species_rows.append((code, name))
            for v, variety in enumerate(varieties):
                variety_rows.append(("%05d" % (1000 + s * 50 + v), variety, code))
        return species_rows, variety_rows

    def price_list(self, variety_rows):
        rows = []
        codes = {(species, name): code for code, name, species in variety_rows}
        for code, name, short, rate, categories, varieties in SPECIES:
            for variety in varieties:
                variety_code = codes[(code, variety)]
                for category in self.rng.sample(categories, k=min(len(categories), self.rng.choice([2, 3]))):
                    nomenklatura = code + variety_code + category
                    seed_name = ("%s %s %s" % (short, variety, category))[:28]
                    buy = money(self.rng.uniform(6, 14) if rate > 50 else self.rng.uniform(150, 900))
                    sell = money(buy * self.rng.uniform(1.15, 1.35))
                    work = self.rng.choice(WORK_ITEMS) if self.rng.random() < 0.12 else ""
                    in_lab = "N" if self.rng.random() < 0.05 else "A"
                    row = (nomenklatura, seed_name, "kg", buy, sell, float(self.rng.choice([10, 15])), 1.0,
                           code, variety_code, category, name, variety, "", float(self.rng.choice([25, 50, 500])),
                           work, in_lab)
                    rows.append(row)
                    if in_lab == "A":
                        self.seeds.append(dict(NOMENKLA=nomenklatura, NAZEVOSIVA=seed_name, DRUH=code,
                                               ODRUDA=variety_code, STUPEN=category, NAZ_DRU=name,
                                               NAZ_ODRU=variety, rate=rate))
                    if work:
                        self.work_items.append((work, nomenklatura, seed_name, "kg", row[5], buy, sell, code,
                                                variety_code, category, name, variety))
        return rows

    def partner_name(self, town):
        name = self.long_partner_name(town)
        if len(name) > 30:
            name = name.replace(" a.s.", "").replace(" s.r.o.", "")
        return name[:30]

    def long_partner_name(self, town):
        kind = self.rng.random()
        surname = self.rng.choice(SURNAMES)
        given = self.rng.choice(GIVEN)
        if kind < 0.25:
            name = "Zemědělské družstvo " + town
            return name if len(name) <= 30 else "ZD " + town
        if kind < 0.40:
            return "AGRO %s a.s." % town
        if kind < 0.50:
            return "Statek %s s.r.o." % town
        if kind < 0.62:
            return "Farma %s s.r.o." % surname[0]
        if kind < 0.85:
            return "%s %s" % (surname[0], given[0])
        return "%s %s" % (surname[1], given[1])

    def address_book(self):
        rows = []
        seen = set()
        special = ['Statek "Na Vršku" s.r.o.', "Zahradnictví 'U Mlýna'"]
        for number in range(72):
            town, postcode, _, villages = self.rng.choice(TOWNS)
            seat = self.rng.choice([town] + villages)
            name = special[number % 2] if number in (17, 44) else self.partner_name(seat)
            while name in seen:
                name = self.partner_name(seat)
            seen.add(name)
            ico = ico_with_check_digit("%07d" % self.rng.randrange(1000000, 9999999))
            partner = dict(ico=ico, zadatel="%04d" % (1001 + number * 3), name=name)
            street = "%s %d" % (self.rng.choice(STREETS), self.rng.randrange(1, 420))
            licensed = "N" if number % 23 == 11 else "A"
            rows.append((ico, partner["zadatel"], name, seat, street, postcode, town, "CZ" + ico,
                         "%05d" % (number + 1), licensed))
            if licensed == "A":
                self.partners.append(partner)
        return rows

    def applications(self):
        rows = []
        for year in YEARS:
            yy = year % 100
            certificates = {}
            regulars = self.rng.sample(self.partners, k=24)
            for number in range(1, self.rng.randrange(38, 52)):
                applicant = self.rng.choice(regulars)
                propagator = applicant if self.rng.random() < 0.7 else self.rng.choice(self.partners)
                seed = self.rng.choice(self.seeds)
                date = datetime.date(year, 3, 1) + datetime.timedelta(days=self.rng.randrange(0, 106))
                area_ha = round(self.rng.uniform(1.5, 85), 2)
                unit_area = "a" if self.rng.random() < 0.05 else "ha"
                area = round(area_ha * 100, 2) if unit_area == "a" else area_ha
                area_coefficient = 0.01 if unit_area == "a" else 1.0
                pool = certificates.setdefault(seed["NOMENKLA"], [
                    "UL%02d-%04d" % ((yy - 1) % 100, self.rng.randrange(1, 9999))
                    for _ in range(self.rng.randrange(1, 5))])
                total = round(area_ha * seed["rate"] * self.rng.uniform(0.9, 1.1), 1)
                slots = [("", 0.0)] * 4
                drawn = self.rng.sample(pool, k=self.rng.randrange(1, min(3, len(pool)) + 1))
                positions = [0, 2] if len(drawn) == 2 and self.rng.random() < 0.15 else range(len(drawn))
                shares = [self.rng.uniform(0.3, 1.0) for _ in drawn]
                for position, certificate, share in zip(positions, drawn, shares):
                    slots[position] = (certificate, round(total * share / sum(shares), 1))
                quantity = round(sum(q for _, q in slots), 1)
                quantity_coefficient = 0.005
                by_area = self.rng.random() < 0.6
                plan = area * area_coefficient if by_area else quantity * quantity_coefficient
                fee = float(self.rng.choice([180, 220, 250, 280, 320]) + (year - 2006) * 10)
                billed = year < 2014 or self.rng.random() < 0.3
                actual = fee if billed else 0.0
                cancelled = self.rng.random() < 0.06
                cancel_date = date + datetime.timedelta(days=self.rng.randrange(3, 60)) if cancelled else ZERO_DATE
                inspected = year < 2014 and not cancelled
                refused = round(area * self.rng.uniform(0.1, 0.6), 2) if inspected and self.rng.random() < 0.1 else 0.0
                recognised = round(area - refused, 2) if inspected else 0.0
                pc = str(self.rng.randrange(1, 4))
                stamp = datetime.datetime.combine(date, datetime.time(self.rng.randrange(7, 16),
                                                                      self.rng.randrange(60), self.rng.randrange(60)))
                rows.append((
                    str(year), date, applicant["zadatel"], applicant["ico"], applicant["name"][:30],
                    "CZ" + applicant["ico"], propagator["ico"], propagator["name"], str(number),
                    seed["NOMENKLA"], seed["NAZEVOSIVA"], seed["ODRUDA"], seed["DRUH"], seed["STUPEN"],
                    seed["NAZ_DRU"], seed["NAZ_ODRU"], area, unit_area, area_coefficient, quantity, "kg",
                    quantity_coefficient, round(plan, 4), fee, money(plan * fee), actual, money(plan * actual),
                    "A" if self.rng.random() < 0.2 else "N",
                    slots[0][0], slots[0][1], slots[1][0], slots[1][1],
                    slots[2][0], slots[2][1], slots[3][0], slots[3][1],
                    pc + pc + stamp.strftime("%y%m%d%H%M%S"), recognised, refused, cancel_date,
                    "P" if by_area else "M"))
        return rows


def main():
    demo = Demo()
    species_rows, variety_rows = demo.species_and_varieties()
    out = sys.stdout
    out.write("-- Demo data for the register and the code-list updater; generated by\n"
              "-- sql/gen_demo.py, do not edit. Load into a database made by sql/schema.sql.\n"
              "SET NAMES utf8mb4;\n")
    for table in ["dunra", "adresar", "cenik", "prace", "okres", "ku", "dealertopc", "druh", "odruda"]:
        out.write("TRUNCATE TABLE %s;\n" % table)
    out.write(inserts("okres", ["KOD", "NAZEV", "KRAJ"], demo.districts()))
    out.write(inserts("ku", ["KOD", "nazev", "OKRES"], demo.cadastral_areas()))
    out.write(inserts("dealertopc", ["DEALER", "NAZEV", "PC"], demo.dealers()))
    out.write(inserts("druh", ["KOD", "NAZEV"], species_rows))
    out.write(inserts("odruda", ["KOD", "NAZEV", "DRUH"], variety_rows))
    out.write(inserts("cenik", ["NOMENKLA", "NAZEVOSIVA", "MJ", "NC", "PC", "DAN", "KOEF", "DRUH", "ODRUDA",
                                "STUPEN", "NAZ_DRU", "NAZ_ODRU", "DALSIROZDE", "VAHAO", "prace", "pro_labor"],
                      demo.price_list(variety_rows)))
    out.write(inserts("prace", ["PARTIE", "NOMENKLA", "NAZEVOSIVA", "MJ", "DAN", "NC", "PC", "DRUH", "ODRUDA",
                                "STUPEN", "NAZ_DRU", "NAZ_ODRU"], demo.work_items))
    out.write(inserts("adresar", ["ICO", "zadatel", "NAZEVPODNI", "SIDLO", "ULICECISLO", "PSC", "POSTA",
                                  "KODPAR", "KOD_PLATCE", "lic_vnitro"], demo.address_book()))
    out.write(inserts("dunra", [
        "ROK", "DATUM", "PODNIK", "ICO", "NAZEVPODNI", "KODPAR", "MICO", "MNOZITEL", "CISLO_PRIH",
        "NOMENKLA", "NAZEVOSIVA", "ODRUDA", "DRUH", "STUPEN", "NAZ_DRU", "NAZ_ODRU", "VYMERA", "MJ_P", "KOEF",
        "MNOZSTVI", "MJ", "KOEF_M", "PLAN", "POPLATEK", "SUMA", "SKUTEK", "KCSKUTEK", "OECD",
        "UZN_LIST1", "MNOZSTVI1", "UZN_LIST2", "MNOZSTVI2", "UZN_LIST3", "MNOZSTVI3", "UZN_LIST4", "MNOZSTVI4",
        "IDENTIFIK", "UZN_PLOCH", "NEUZN_PLO", "ZRUSENA", "JAKYKOEF"], demo.applications()))


if __name__ == "__main__":
    main()
