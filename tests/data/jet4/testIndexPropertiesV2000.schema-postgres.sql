-- ----------------------------------------------------------
-- MDB Tools - A library for reading MS Access database files
-- Copyright (C) 2000-2011 Brian Bruns and others.
-- Files in libmdb are licensed under LGPL and the utilities under
-- the GPL, see COPYING.LIB and COPYING files respectively.
-- Check out http://mdbtools.sourceforge.net
-- ----------------------------------------------------------

SET client_encoding = 'UTF-8';

CREATE TABLE IF NOT EXISTS "tableignorenulls1"
 (
	"row"			VARCHAR (50), 
	"data"			VARCHAR (50)
);

-- CREATE INDEXES ...
CREATE INDEX "tableignorenulls1_dataindex_idx" ON "tableignorenulls1" ("data");
ALTER TABLE "tableignorenulls1" ADD CONSTRAINT "tableignorenulls1_pkey" PRIMARY KEY ("row");

CREATE TABLE IF NOT EXISTS "tableignorenulls1_temp"
 (
	"row"			VARCHAR (50), 
	"data"			VARCHAR (50)
);

-- CREATE INDEXES ...
CREATE INDEX "tableignorenulls1_temp_dataindex_idx" ON "tableignorenulls1_temp" ("data");
ALTER TABLE "tableignorenulls1_temp" ADD CONSTRAINT "tableignorenulls1_temp_pkey" PRIMARY KEY ("row");

CREATE TABLE IF NOT EXISTS "tableignorenulls2"
 (
	"row"			VARCHAR (50), 
	"data1"			VARCHAR (50), 
	"data2"			INTEGER
);

-- CREATE INDEXES ...
CREATE INDEX "tableignorenulls2_dataindex_idx" ON "tableignorenulls2" ();
ALTER TABLE "tableignorenulls2" ADD CONSTRAINT "tableignorenulls2_pkey" PRIMARY KEY ();

CREATE TABLE IF NOT EXISTS "tableignorenulls2_temp"
 (
	"row"			VARCHAR (50), 
	"data1"			VARCHAR (50), 
	"data2"			INTEGER
);

-- CREATE INDEXES ...
CREATE INDEX "tableignorenulls2_temp_dataindex_idx" ON "tableignorenulls2_temp" ("data1", "data2");
ALTER TABLE "tableignorenulls2_temp" ADD CONSTRAINT "tableignorenulls2_temp_pkey" PRIMARY KEY ("row");

CREATE TABLE IF NOT EXISTS "tableunique1_temp"
 (
	"row"			VARCHAR (50), 
	"data"			VARCHAR (50)
);

-- CREATE INDEXES ...
CREATE INDEX "tableunique1_temp_dataindex_idx" ON "tableunique1_temp" ();
ALTER TABLE "tableunique1_temp" ADD CONSTRAINT "tableunique1_temp_pkey" PRIMARY KEY ();

CREATE TABLE IF NOT EXISTS "tableunique2_temp"
 (
	"row"			VARCHAR (50), 
	"data1"			VARCHAR (50), 
	"data2"			INTEGER
);

-- CREATE INDEXES ...
CREATE INDEX "tableunique2_temp_dataindex_idx" ON "tableunique2_temp" ();
ALTER TABLE "tableunique2_temp" ADD CONSTRAINT "tableunique2_temp_pkey" PRIMARY KEY ();


-- CREATE Relationships ...
-- relationships are not implemented for postgres
