-- ----------------------------------------------------------
-- MDB Tools - A library for reading MS Access database files
-- Copyright (C) 2000-2011 Brian Bruns and others.
-- Files in libmdb are licensed under LGPL and the utilities under
-- the GPL, see COPYING.LIB and COPYING files respectively.
-- Check out http://mdbtools.sourceforge.net
-- ----------------------------------------------------------

SET client_encoding = 'UTF-8';

CREATE TABLE IF NOT EXISTS "users"
 (
	"i_user_id"			INTEGER NOT NULL, 
	"c_user_login"			VARCHAR (32) NOT NULL, 
	"c_user_pwd"			VARCHAR (32) NOT NULL, 
	"c_user_session"			VARCHAR (40) NOT NULL, 
	"c_user_name"			VARCHAR (200) NOT NULL, 
	"i_user_flags"			INTEGER NOT NULL, 
	"i_user_type"			INTEGER NOT NULL, 
	"i_user_merch"			INTEGER NOT NULL, 
	"c_flag_"			VARCHAR (1) NOT NULL, 
	"d_stamp_"			TIMESTAMP WITHOUT TIME ZONE NOT NULL
);

-- CREATE INDEXES ...
CREATE INDEX "users_users2_1_idx_idx" ON "users" ("c_user_login");
CREATE INDEX "users_users2_3_idx_idx" ON "users" ("c_user_session");
CREATE INDEX "users_users2_4_idx_idx" ON "users" ("c_user_name");
CREATE INDEX "users_users2_8_idx_idx" ON "users" ("c_flag_");
CREATE INDEX "users_users2_9_idx_idx" ON "users" ("d_stamp_");
ALTER TABLE "users" ADD CONSTRAINT "users_pkey" PRIMARY KEY ("i_user_id");


-- CREATE Relationships ...
-- relationships are not implemented for postgres
