-- Tables of the SQL server shared by the register (dunra) and the code-list
-- updater (kertu). Text is Windows-1250, as the programs' connection speaks it.
-- Columns copied into local dBase tables use only types the DBF engine can
-- create: VARCHAR, INT, DOUBLE and DATE (no BIGINT, so `id` is a signed INT).
-- Every statement ends with ";" at the end of a line, so tools can split the
-- file without parsing SQL.

-- Applications for field inspection. The register inserts every column except
-- `id`, `UZN_PLOCH` and `NEUZN_PLO`; `ZRUSENA` holds 1899-12-30 when the
-- application is not cancelled.
CREATE TABLE IF NOT EXISTS dunra (
  ROK VARCHAR(4),
  DATUM DATE,
  PODNIK VARCHAR(4),
  ICO VARCHAR(10),
  NAZEVPODNI VARCHAR(30),
  KODPAR VARCHAR(20),
  MICO VARCHAR(10),
  MNOZITEL VARCHAR(50),
  CISLO_PRIH VARCHAR(5),
  NOMENKLA VARCHAR(12),
  NAZEVOSIVA VARCHAR(28),
  ODRUDA VARCHAR(5),
  DRUH VARCHAR(4),
  STUPEN VARCHAR(3),
  NAZ_DRU VARCHAR(40),
  NAZ_ODRU VARCHAR(40),
  VYMERA DOUBLE,
  MJ_P VARCHAR(2),
  KOEF DOUBLE,
  MNOZSTVI DOUBLE,
  MJ VARCHAR(2),
  KOEF_M DOUBLE,
  PLAN DOUBLE,
  POPLATEK DOUBLE,
  SUMA DOUBLE,
  SKUTEK DOUBLE,
  KCSKUTEK DOUBLE,
  OECD VARCHAR(1),
  UZN_LIST1 VARCHAR(16),
  MNOZSTVI1 DOUBLE,
  UZN_LIST2 VARCHAR(16),
  MNOZSTVI2 DOUBLE,
  UZN_LIST3 VARCHAR(16),
  MNOZSTVI3 DOUBLE,
  UZN_LIST4 VARCHAR(16),
  MNOZSTVI4 DOUBLE,
  IDENTIFIK VARCHAR(16),
  UZN_PLOCH DOUBLE,
  NEUZN_PLO DOUBLE,
  ZRUSENA DATE,
  JAKYKOEF VARCHAR(1),
  id INT NOT NULL AUTO_INCREMENT,
  PRIMARY KEY (id),
  KEY dunra_prihlaska (ROK, CISLO_PRIH, PODNIK),
  KEY dunra_datum (DATUM)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250;

-- One row per start of the register that connects on the SQL port.
CREATE TABLE IF NOT EXISTS historiem (
  id INT NOT NULL AUTO_INCREMENT,
  modul VARCHAR(20),
  pc VARCHAR(10),
  stredisko VARCHAR(10),
  datumcas DATETIME,
  ipadr VARCHAR(15),
  computeruser VARCHAR(62),
  computername VARCHAR(64),
  mdatumcas DATETIME,
  mverze VARCHAR(23),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250;

-- Partners: applicants (`zadatel` is the register's PODNIK) and propagators.
-- The updater leaves out the rows whose `lic_vnitro` is "N".
CREATE TABLE IF NOT EXISTS adresar (
  ICO VARCHAR(10),
  zadatel VARCHAR(4),
  NAZEVPODNI VARCHAR(30),
  SIDLO VARCHAR(30),
  ULICECISLO VARCHAR(30),
  PSC VARCHAR(6),
  POSTA VARCHAR(30),
  KODPAR VARCHAR(20),
  KOD_PLATCE VARCHAR(10),
  lic_vnitro VARCHAR(1),
  id INT NOT NULL AUTO_INCREMENT,
  PRIMARY KEY (id),
  KEY adresar_ico (ICO)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250;

-- Seed kinds (species, variety and category) with prices. Rows whose `prace`
-- is not empty are also work items; rows whose `pro_labor` is "N" are left
-- out by the updater.
CREATE TABLE IF NOT EXISTS cenik (
  NOMENKLA VARCHAR(12),
  NAZEVOSIVA VARCHAR(28),
  MJ VARCHAR(2),
  NC DOUBLE,
  PC DOUBLE,
  DAN DOUBLE,
  KOEF DOUBLE,
  DRUH VARCHAR(4),
  ODRUDA VARCHAR(5),
  STUPEN VARCHAR(3),
  NAZ_DRU VARCHAR(40),
  NAZ_ODRU VARCHAR(40),
  DALSIROZDE VARCHAR(10),
  VAHAO DOUBLE,
  prace VARCHAR(10),
  pro_labor VARCHAR(1),
  id INT NOT NULL AUTO_INCREMENT,
  PRIMARY KEY (id),
  KEY cenik_nomenkla (NOMENKLA)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250;

-- Work items; the updater drops and rebuilds this table from `cenik`, so its
-- shape is the one that rebuild gives.
CREATE TABLE IF NOT EXISTS prace (
  PARTIE VARCHAR(10),
  NOMENKLA VARCHAR(12),
  NAZEVOSIVA VARCHAR(28),
  MJ VARCHAR(2),
  DAN DOUBLE,
  NC DOUBLE,
  PC DOUBLE,
  DRUH VARCHAR(4),
  ODRUDA VARCHAR(5),
  STUPEN VARCHAR(3),
  NAZ_DRU VARCHAR(40),
  NAZ_ODRU VARCHAR(40)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250;

-- Districts.
CREATE TABLE IF NOT EXISTS okres (
  KOD VARCHAR(6),
  NAZEV VARCHAR(30),
  KRAJ VARCHAR(30),
  id INT NOT NULL AUTO_INCREMENT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250;

-- Cadastral areas.
CREATE TABLE IF NOT EXISTS ku (
  KOD VARCHAR(6),
  nazev VARCHAR(40),
  OKRES VARCHAR(6),
  id INT NOT NULL AUTO_INCREMENT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250;

-- Dealers and the workstations that serve them.
CREATE TABLE IF NOT EXISTS dealertopc (
  DEALER VARCHAR(4),
  NAZEV VARCHAR(30),
  PC VARCHAR(4),
  id INT NOT NULL AUTO_INCREMENT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250;

-- Species.
CREATE TABLE IF NOT EXISTS druh (
  KOD VARCHAR(4),
  NAZEV VARCHAR(40),
  id INT NOT NULL AUTO_INCREMENT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250;

-- Varieties; `DRUH` is the species code.
CREATE TABLE IF NOT EXISTS odruda (
  KOD VARCHAR(5),
  NAZEV VARCHAR(40),
  DRUH VARCHAR(4),
  id INT NOT NULL AUTO_INCREMENT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250;
