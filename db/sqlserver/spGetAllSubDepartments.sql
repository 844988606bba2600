-- The sub-department list the module asks for on SQL Server: the department first, then those below it level
-- by level, as comma-joined ids within 500 characters (ids that do not fit are left out, never cut).
-- Needs SQL Server 2017 or later (STRING_AGG). Install: sqlcmd -S SERVER -d DATABASE -i spGetAllSubDepartments.sql
IF OBJECT_ID('dbo.spGetAllSubDepartments', 'P') IS NOT NULL DROP PROCEDURE dbo.spGetAllSubDepartments;
GO
CREATE PROCEDURE dbo.spGetAllSubDepartments
    @intDeptID int,
    @intCompanyID int,
    @strSubDepartments varchar(500) OUTPUT
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @list varchar(max);
    WITH tree (DepartmentID, Depth) AS (
        SELECT DepartmentID, 0 FROM aDepartmentMaster WHERE DepartmentID = @intDeptID AND CompanyID = @intCompanyID
        UNION ALL
        SELECT d.DepartmentID, t.Depth + 1
        FROM aDepartmentMaster d JOIN tree t ON d.ParentDepartmentID = t.DepartmentID
        WHERE d.CompanyID = @intCompanyID AND t.Depth < 64
    ),
    running AS (
        SELECT CAST(DepartmentID AS varchar(12)) AS id,
               SUM(LEN(CAST(DepartmentID AS varchar(12))) + 1) OVER (ORDER BY Depth, DepartmentID
                                                                      ROWS UNBOUNDED PRECEDING) - 1 AS used,
               ROW_NUMBER() OVER (ORDER BY Depth, DepartmentID) AS n
        FROM tree
    )
    SELECT @list = STRING_AGG(id, ',') WITHIN GROUP (ORDER BY n) FROM running WHERE used <= 500
    OPTION (MAXRECURSION 64);
    SET @strSubDepartments = @list;
END
GO
