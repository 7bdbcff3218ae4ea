-- The Vistrel database: five tables, their indexes and the function substr.
--
-- The build makes the delivered empty database from this script with its own
-- tool (store/tools/make_database.cpp), which creates the file (dialect 3,
-- default character set NONE) and sends every text as code page 949 bytes,
-- as the program does. Text columns hold CP949 bytes; widths are byte counts.

SET SQL DIALECT 3;

-- Supplier companies (at most five).
CREATE TABLE PUSER (
  HCD     INTEGER NOT NULL,
  SANGHO  VARCHAR(30),
  MNAME   VARCHAR(20),
  MTEL    VARCHAR(15),
  UPTEA   VARCHAR(15),
  UPJOG   VARCHAR(25),
  BSNO    VARCHAR(12),
  ADDR    VARCHAR(90),
  DJUSER  INTEGER,
  DJIMG   BLOB SUB_TYPE 0,
  EMAIL   VARCHAR(40),
  CONSTRAINT PK_PUSER PRIMARY KEY (HCD)
);

-- Trading partners.
CREATE TABLE CUSTOMER (
  HCD      INTEGER NOT NULL,
  MCD      INTEGER NOT NULL,
  NSANGHO  VARCHAR(35),
  NNAME    VARCHAR(20),
  NUPTEA   VARCHAR(25),
  NUPJNG   VARCHAR(25),
  BSINSNO  VARCHAR(12),
  EMAIL    VARCHAR(35),
  MTEL     VARCHAR(15),
  ADDR     VARCHAR(70),
  METC     VARCHAR(50),
  ZIP      VARCHAR(6),
  TAG      VARCHAR(1),
  GUBN     VARCHAR(4),
  CTG      INTEGER,
  NNEW     INTEGER,
  CONSTRAINT PK_CUSTOMER PRIMARY KEY (MCD)
);

-- Document headers.
CREATE TABLE DUTYFLST (
  HCD       INTEGER NOT NULL,
  FCD       INTEGER NOT NULL,
  MDAY      VARCHAR(10),
  NSANGHO   VARCHAR(35),
  NNAME     VARCHAR(20),
  NUPTEA    VARCHAR(25),
  NUPJONG   VARCHAR(25),
  NBSINSNO  VARCHAR(14),
  NADDR     VARCHAR(70),
  ETC       VARCHAR(30),
  COST      DOUBLE PRECISION,
  VAT       DOUBLE PRECISION,
  MCD       INTEGER,
  GCD       INTEGER,
  TAG       VARCHAR(1),
  TG        INTEGER,
  RNCHK     INTEGER,
  DTYFNO    INTEGER,
  DTYENO    INTEGER,
  DTYSNO    VARCHAR(7),
  DTYETC    VARCHAR(25),
  NNEW      INTEGER,
  ISCD      INTEGER,
  MTEL      VARCHAR(15),
  EMAIL     VARCHAR(40),
  HMNY      DOUBLE PRECISION DEFAULT 0,
  SMNY      DOUBLE PRECISION DEFAULT 0,
  AMNY      DOUBLE PRECISION DEFAULT 0,
  MISU      DOUBLE PRECISION DEFAULT 0,
  ETAX      INTEGER,
  CONSTRAINT PK_DUTYFLST PRIMARY KEY (FCD)
);

-- Document lines.
CREATE TABLE DUTYSLST (
  HCD     INTEGER,
  SCD     INTEGER,
  MDAY    VARCHAR(10),
  NAME    CHAR(25),
  STAN    CHAR(17),
  UNIT    CHAR(4),
  INO     DOUBLE PRECISION,
  COST    DOUBLE PRECISION,
  VAT     DOUBLE PRECISION,
  MMNY    DOUBLE PRECISION,
  ETC     CHAR(15),
  MCD     INTEGER,
  TAG     CHAR(1),
  TG      INTEGER,
  ORDERF  INTEGER NOT NULL
);

-- Version marks.
CREATE TABLE PRGM_VER (
  VERGBN  NUMERIC(4,1),
  V_DATE  CHAR(10)
);

-- Ledgers and summaries select one supplier's documents of a period
-- (HCD, then MDAY between two dates); ledgers of every supplier by period.
CREATE INDEX DUTYFLST_HCD_MDAY ON DUTYFLST (HCD, MDAY);
CREATE INDEX DUTYFLST_MDAY ON DUTYFLST (MDAY);
-- The ledger opens on the quarter of a supplier's latest document (Max(mDay)).
CREATE DESCENDING INDEX DUTYFLST_HCD_MDAY_DESC ON DUTYFLST (HCD, MDAY);
-- The next document number (largest FCD + 1).
CREATE DESCENDING INDEX DUTYFLST_FCD_DESC ON DUTYFLST (FCD);
-- A document's lines (read in order, deleted before they are written again).
CREATE INDEX DUTYSLST_SCD ON DUTYSLST (SCD, ORDERF);
-- Partner lists by name, lookups by business number, the next partner code.
CREATE INDEX CUSTOMER_NSANGHO ON CUSTOMER (NSANGHO);
CREATE INDEX CUSTOMER_BSINSNO ON CUSTOMER (BSINSNO);
CREATE DESCENDING INDEX CUSTOMER_MCD_DESC ON CUSTOMER (MCD);

-- substr(text, start, end): the characters from position start to position
-- end, both counted from 1 and included (the partner summary tests the first
-- character of a business number with it).
SET TERM ^ ;
CREATE FUNCTION SUBSTR (TXT VARCHAR(4000), STARTPOS INTEGER, ENDPOS INTEGER)
RETURNS VARCHAR(4000)
AS
  DECLARE VARIABLE FIRSTPOS INTEGER;
BEGIN
  IF (TXT IS NULL OR STARTPOS IS NULL OR ENDPOS IS NULL) THEN
    RETURN NULL;
  FIRSTPOS = STARTPOS;
  IF (FIRSTPOS < 1) THEN
    FIRSTPOS = 1;
  IF (ENDPOS < FIRSTPOS) THEN
    RETURN '';
  RETURN SUBSTRING(TXT FROM FIRSTPOS FOR ENDPOS - FIRSTPOS + 1);
END^
SET TERM ; ^

-- The conversion mark: version-6.1 data not yet converted.
INSERT INTO PRGM_VER (VERGBN, V_DATE) VALUES (6.5, '1963.04.27');

-- The first supplier: a neutral placeholder until the user enters the own company.
INSERT INTO PUSER (HCD, SANGHO, MNAME, MTEL, UPTEA, UPJOG, BSNO, ADDR, DJUSER, EMAIL)
  VALUES (1, '(주)샘플상사', '홍길동', '(  02) 000-0000', '도소매', '사무용품', '000-00-00000',
          '서울특별시 중구 세종대로 110', 0, '');

COMMIT;
